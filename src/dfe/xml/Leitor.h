#pragma once
// XML tag reader: cuts groups out of an XML text by searching for their start
// and end tags, level by level, and reads typed fields and attributes from the
// last group cut. No tree is built and nothing is validated.
#include "dfe/util/Conversao.h"
#include "dfe/xml/Valor.h"

#include <QIODevice>
#include <QString>
#include <array>

namespace dfe {

class TLeitor {
public:
    TLeitor() = default;

    QString Arquivo;  // the whole document
    QString Grupo;    // the group cut by the last rExtrai

    // Arquivo := the stream's text (UTF-8); returns true.
    bool CarregarArquivo(QIODevice& Stream);

    // Cuts the item-th group TagInicio (ending at TagFim, by default the same
    // name) out of level nivel - 1, stores it as level nivel and as Grupo, and
    // returns it; empty when not found (the level then keeps its old text).
    // nivel runs from 1 to 10.
    QString rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(), int item = 1);

    // Typed value of element TAG inside Grupo (tag names compared without
    // regard to case). A field standing after the stop tag counts as absent.
    // Raises std::runtime_error for tcBoolStr, tcStrOrig and tcNumStr, and
    // EConvertError for date and time parts that make no valid date or time,
    // and for a decimal field that is not a number or is outside the range of
    // an amount (the message names the tag).
    Valor rCampo(TpcnTipoCampo Tipo, const QString& TAG, const QString& TAGparada = QString()) const;

    // Value of an attribute inside Grupo; Atributo is given with its equals
    // sign ("Id="). When Tag occurs in Grupo the attribute is looked for from it.
    QString rAtributo(const QString& Atributo, const QString& Tag = QString()) const;

    // Text of a level (0 is the document).
    QString nivel(int n) const { return n >= 0 && n < NumNiveis ? m_niveis[static_cast<std::size_t>(n)] : QString(); }

    static constexpr int NumNiveis = 11;

private:
    std::array<QString, NumNiveis> m_niveis;
};

}  // namespace dfe
