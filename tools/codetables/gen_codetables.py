#!/usr/bin/env python3
"""Generates the eSocial code tables (C++ enumerations and their code converters).

Reads tools/codetables/codetables.txt (format described at its top) and writes
src/esocial/events/CodeTables.gen.h and src/esocial/events/CodeTables.gen.cpp.
The generated files are committed, so the build needs no Python.

Usage, from anywhere:
    python3 tools/codetables/gen_codetables.py           # write the files
    python3 tools/codetables/gen_codetables.py --check   # exit 1 when they are stale
"""

import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLE = ROOT / "tools" / "codetables" / "codetables.txt"
OUT_H = ROOT / "src" / "esocial" / "events" / "CodeTables.gen.h"
OUT_CPP = ROOT / "src" / "esocial" / "events" / "CodeTables.gen.cpp"

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
CODE = re.compile(r"^[\x21-\x7e]+$")  # printable ASCII, no blanks


class TableError(Exception):
    pass


class Enum:
    def __init__(self, name, line):
        self.name = name
        self.line = line
        self.pairs = []      # (toStr or None, strTo or None)
        self.columns = []    # (function, "text" or enum name)
        self.values = []     # (name, code or None, [column values or None])
        self.extern = None   # header that declares the enumeration outside this file


def parse(text):
    enums = []
    cur = None
    for n, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        where = f"codetables.txt:{n}"
        if words[0] == "enum":
            if cur is not None:
                raise TableError(f"{where}: 'enum' inside the block of {cur.name}")
            if len(words) not in (2, 4) or not IDENT.match(words[1]) or (len(words) == 4 and words[2] != "extern"):
                raise TableError(f"{where}: expected 'enum <Name> [extern <header>]'")
            cur = Enum(words[1], n)
            if len(words) == 4:
                cur.extern = words[3]
            continue
        if cur is None:
            raise TableError(f"{where}: line outside an enum block")
        if words[0] == "end":
            if not cur.values:
                raise TableError(f"{where}: {cur.name} has no values")
            enums.append(cur)
            cur = None
        elif words[0] == "convert":
            if len(words) != 3:
                raise TableError(f"{where}: expected 'convert <XToStr> <StrToX>'")
            to_str, str_to = (None if w == "-" else w for w in words[1:])
            if to_str is None and str_to is None:
                raise TableError(f"{where}: a conversion pair needs at least one function")
            for f in (to_str, str_to):
                if f is not None and not IDENT.match(f):
                    raise TableError(f"{where}: bad function name {f}")
            cur.pairs.append((to_str, str_to))
        elif words[0] == "column":
            if len(words) != 3 or not IDENT.match(words[1]) or not IDENT.match(words[2]):
                raise TableError(f"{where}: expected 'column <Function> text|<Enum>'")
            if cur.values:
                raise TableError(f"{where}: columns must be declared before the values")
            cur.columns.append((words[1], words[2]))
        else:
            name = words[0]
            if not IDENT.match(name):
                raise TableError(f"{where}: bad value name {name}")
            code = words[1] if len(words) > 1 else None
            if code == "-":
                code = None
            if code is not None and not CODE.match(code):
                raise TableError(f"{where}: bad code {code}")
            cols = [None if w == "-" else w for w in words[2:]]
            if cols and len(cols) != len(cur.columns):
                raise TableError(f"{where}: {len(cols)} column values for {len(cur.columns)} columns")
            if not cols:
                cols = [None] * len(cur.columns)
            cur.values.append((name, code, cols))
    if cur is not None:
        raise TableError(f"codetables.txt: block of {cur.name} has no 'end'")
    check(enums)
    return enums


def check(enums):
    seen = {}
    functions = set()
    by_name = {}
    for e in enums:
        if e.name in seen:
            raise TableError(f"{e.name} is declared twice (lines {seen[e.name]} and {e.line})")
        seen[e.name] = e.line
        for v, code, cols in e.values:
            if v in seen:
                raise TableError(f"{v} of {e.name} clashes with another name")
            seen[v] = e.line
        codes = [c for _, c, _ in e.values]
        if e.pairs:
            last = max((i for i, c in enumerate(codes) if c is not None), default=-1)
            if any(c is None for c in codes[: last + 1]):
                raise TableError(f"{e.name}: only trailing values may lack a code")
            folded = [c.lower() for c in codes if c is not None]
            if len(folded) != len(set(folded)):
                raise TableError(f"{e.name}: a code stands twice")
        elif any(c is not None for c in codes):
            raise TableError(f"{e.name}: codes given but no conversion pair")
        for pair in e.pairs:
            for f in pair:
                if f is None:
                    continue
                if f in functions or f in seen:
                    raise TableError(f"{f} is declared twice")
                functions.add(f)
        for i, (f, kind) in enumerate(e.columns):
            if f in functions or f in seen:
                raise TableError(f"{f} is declared twice")
            functions.add(f)
            if kind != "text":
                target = by_name.get(kind)
                if target is None:
                    raise TableError(f"{e.name}: column {f} names {kind}, not declared before it")
                names = {v for v, _, _ in target.values}
                for v, _, cols in e.values:
                    if cols[i] is None or cols[i] not in names:
                        raise TableError(f"{e.name}.{v}: {cols[i]} is not a value of {kind}")
            else:
                for v, _, cols in e.values:
                    if cols[i] is not None and not CODE.match(cols[i]):
                        raise TableError(f"{e.name}.{v}: bad text {cols[i]}")
        by_name[e.name] = e


def trimmed(items):
    items = list(items)
    while items and items[-1] is None:
        items.pop()
    return items


def u16(s):
    return 'u"' + ("" if s is None else s) + '"'


HEADER_NOTE = """\
// Generated by tools/codetables/gen_codetables.py from tools/codetables/codetables.txt.
// Do not edit by hand: change the table file and run, from the repository root,
//     python3 tools/codetables/gen_codetables.py
"""


def render_h(enums):
    o = [HEADER_NOTE, "#pragma once\n",
         "// Enumerations of the eSocial event model with their code conversions.",
         "// XToStr(value) gives the value's code (the empty text for a value without one);",
         "// StrToX(ok, text) gives the value whose code equals the text without regard to",
         "// case, or the first value with ok false. No conversion raises.",
         "#include <QString>",
         "#include <QStringView>",
         "#include <span>",
         ""]
    for header in sorted({e.extern for e in enums if e.extern}):
        o.append(f'#include "{header}"')
    o += ["",
         "namespace esocial {",
         "",
         "// One conversion pair of a table; either function may be missing (nullptr).",
         "struct CodeTableConversion {",
         "    const char* toStrName;",
         "    const char* strToName;",
         "    QString (*toStr)(int ordinal);",
         "    int (*strTo)(bool& ok, const QString& code);",
         "};",
         "",
         "// An enumeration with its value names, its codes (in ordinal order; shorter than",
         "// the values when the last values have none) and its conversion pairs.",
         "struct CodeTable {",
         "    const char* name;",
         "    std::span<const char* const> valueNames;",
         "    std::span<const QStringView> codes;",
         "    std::span<const CodeTableConversion> conversions;",
         "};",
         "",
         "// Every generated table, in the order of the table file.",
         "std::span<const CodeTable> allCodeTables();",
         "",
         "template <typename E>",
         "const CodeTable& codeTableOf();",
         ""]
    for e in enums:
        if e.extern:
            # Declared by a lower layer: the same type and values, checked in order.
            o.append(f"using {e.name} = ::{e.name};")
            for i, (v, _, _) in enumerate(e.values):
                o.append(f"using ::{v};")
                o.append(f'static_assert(static_cast<int>({v}) == {i}, "{e.name} out of order");')
        else:
            o.append(f"enum {e.name} : int {{")
            for v, _, _ in e.values:
                o.append(f"    {v},")
            o.append("};")
        for to_str, str_to in e.pairs:
            if to_str:
                o.append(f"QString {to_str}({e.name} t);")
            if str_to:
                o.append(f"{e.name} {str_to}(bool& ok, const QString& s);")
        for f, kind in e.columns:
            ret = "QString" if kind == "text" else kind
            o.append(f"{ret} {f}({e.name} t);")
        o.append(f"template <> const CodeTable& codeTableOf<{e.name}>();")
        o.append("")
    o.append("}  // namespace esocial")
    return "\n".join(o) + "\n"


def render_cpp(enums):
    o = [HEADER_NOTE,
         '#include "esocial/events/CodeTables.gen.h"',
         "",
         '#include "dfe/util/Conversao.h"',
         "",
         "namespace esocial {",
         "",
         "namespace {",
         ""]
    for e in enums:
        n = e.name
        o.append(f"constexpr const char* {n}_names[] = {{")
        o += [f'    "{v}",' for v, _, _ in e.values]
        o.append("};")
        codes = trimmed(c for _, c, _ in e.values)
        if codes:
            o.append(f"constexpr QStringView {n}_codes[] = {{")
            o += [f"    {u16(c)}," for c in codes]
            o.append("};")
        for i, (f, kind) in enumerate(e.columns):
            col = [cols[i] for _, _, cols in e.values]
            if kind == "text":
                col = trimmed(col)
                o.append(f"constexpr QStringView {n}_{f}[] = {{")
                o += [f"    {u16(c)}," for c in col]
            else:
                o.append(f"constexpr {kind} {n}_{f}[] = {{")
                o += [f"    {c}," for c in col]
            o.append("};")
        if e.pairs:
            o.append(f"constexpr CodeTableConversion {n}_conversions[] = {{")
            for to_str, str_to in e.pairs:
                ts = (f"[](int v) {{ return {to_str}(static_cast<{n}>(v)); }}" if to_str else "nullptr")
                st = (f"[](bool& ok, const QString& s) {{ return static_cast<int>({str_to}(ok, s)); }}"
                      if str_to else "nullptr")
                a = f'"{to_str}"' if to_str else "nullptr"
                b = f'"{str_to}"' if str_to else "nullptr"
                o.append(f"    {{{a}, {b}, {ts}, {st}}},")
            o.append("};")
        o.append("")
    o.append("}  // namespace")
    o.append("")
    for e in enums:
        n = e.name
        codes = f"{n}_codes" if trimmed(c for _, c, _ in e.values) else "dfe::ListaCodigos()"
        for to_str, str_to in e.pairs:
            if to_str:
                o.append(f"QString {to_str}({n} t) {{ return dfe::OrdinalToStr(static_cast<int>(t), {codes}); }}")
            if str_to:
                o.append(f"{n} {str_to}(bool& ok, const QString& s) "
                         f"{{ return static_cast<{n}>(dfe::StrToOrdinal(ok, s, {codes})); }}")
        for f, kind in e.columns:
            if kind == "text":
                o.append(f"QString {f}({n} t) {{ return dfe::OrdinalToStr(static_cast<int>(t), {n}_{f}); }}")
            else:
                o.append(f"{kind} {f}({n} t)")
                o.append("{")
                o.append(f"    const auto i = static_cast<std::size_t>(t);")
                o.append(f"    return i < std::size({n}_{f}) ? {n}_{f}[i] : static_cast<{kind}>(0);")
                o.append("}")
        conv = f"{n}_conversions" if e.pairs else "std::span<const CodeTableConversion>()"
        o.append(f"template <> const CodeTable& codeTableOf<{n}>()")
        o.append("{")
        o.append(f'    static const CodeTable table{{"{n}", {n}_names, {codes}, {conv}}};')
        o.append("    return table;")
        o.append("}")
        o.append("")
    o.append("std::span<const CodeTable> allCodeTables()")
    o.append("{")
    o.append("    static const CodeTable tables[] = {")
    o += [f"        codeTableOf<{e.name}>()," for e in enums]
    o.append("    };")
    o.append("    return tables;")
    o.append("}")
    o.append("")
    o.append("}  // namespace esocial")
    return "\n".join(o) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="only check that the generated files are current")
    args = ap.parse_args()
    try:
        enums = parse(TABLE.read_text(encoding="utf-8"))
    except TableError as e:
        print(f"error: {e}", file=sys.stderr)
        return 2
    outputs = {OUT_H: render_h(enums), OUT_CPP: render_cpp(enums)}
    if args.check:
        stale = [p for p, text in outputs.items() if not p.exists() or p.read_text(encoding="utf-8") != text]
        for p in stale:
            print(f"stale: {p.relative_to(ROOT)}", file=sys.stderr)
        return 1 if stale else 0
    for p, text in outputs.items():
        p.parent.mkdir(parents=True, exist_ok=True)
        if not p.exists() or p.read_text(encoding="utf-8") != text:
            p.write_text(text, encoding="utf-8")
    print(f"{len(enums)} enumerations, {sum(len(e.values) for e in enums)} values")
    return 0


if __name__ == "__main__":
    sys.exit(main())
