#!/usr/bin/env python3
"""Fake eSocial send-lot and consult-lot services for the tests, on the HTTPS test server (testserver.py).

    fake_esocial.py --cert server.pem --key server.key --ca ca.pem --schemas DIR --wsdl DIR
                    [--trusted-ca ca.pem] [--client-cert required|optional|none] [--record FILE] [--script FILE]
                    [--port N]

--schemas is the folder of the official eSocial schemas (event, lot, consult and answer schemas; the answer of
one event imports ../xmldsig/xmldsig-core-schema.xsd from it), --wsdl the folder of the two official service
descriptions, --trusted-ca the authority whose certificates may sign events (default: --ca).

Like the real services it checks every request and writes down what it found, then answers:
  - a client certificate was presented;
  - POST to one of the two service paths (/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc,
    /servicos/empregador/consultarloteeventos/WsConsultarLoteEventos.svc);
  - the SOAPAction header is the description's action of that service, in double quotes;
  - the content type is text/xml;
  - the SOAP 1.1 envelope validates: its Body holds the description's request element in the service's own
    namespace, and the lot (send) or the consult request (consult) validates against its official schema;
  - send: each event of the lot validates against its own schema, its signature verifies (xmlsec1 with the
    trusted authority only), its evento Id equals the event's own Id, and the Ids are unique.
A request that fails a check is answered with HTTP 500 and a SOAP fault naming the problems. Validation runs
`xmllint --nonet` and `xmlsec1` as programs: one run of each for all the lot's events of one schema, and one run
per event only to name the problems when that run found one.

Record file: as testserver.py's, each request entry with two more members:
    "checks": ["problem", ...] (empty when the request passed), "service": "envio" | "consulta" | "",
    "eventIds": [...] (send), "protocol": "..." (consult), "answerChecks": ["problem", ...] (the answer
    given, checked against the official answer schemas; empty when it validates or is not an eSocial answer).
    With --no-event-checks (measurements) a request entry holds "bodyLength" (bytes) instead of "body".

Script file (JSON): {"answers": [ANSWER, ...], "default": ANSWER}. ANSWER takes the members of testserver.py's
(status, body, delay, drop, times, path, soapAction ...) and these. "delay" is per request: a send answer with
"times": 0 and "delay": 20 answers every lot 20 seconds after its request was read (a slow server at month-end);
the lot is kept under its protocol before the wait, as a server that received it does.
    "service": "envio" | "consulta"     only for requests to that service
    "kind": one of
        "lote-aceito"     receipt 201 with dadosRecepcaoLote and a protocol ("protocol" member, else a new one);
                          the lot's event Ids are kept under that protocol
        "lote-recusado"   receipt 402 with two occurrences and no dadosRecepcaoLote
        "aguardando"      processing result 101 with tempoEstimadoConclusao
        "processado"      processing result 201 with one evento per event of the consulted lot: accepted with
                          a receipt, except the indexes listed in "refused" (answer 401 with occurrences);
                          "tot": [{"index": 0, "tipo": "S5001"}, ...] adds totalisers, each the document of its
                          "xml" member as given, else a small one of its tipo (S5001 for any other tipo) signed
                          with the server's key; "evtDupl": "true" sets the attribute on every evento
        "fault"           HTTP 500 with a SOAP fault
        "sem-result"      HTTP 200 with the response element but no ...Result
Answers of a kind are wrapped as the real services do (prefix "s" for the envelope, the response element in
the service's namespace) unless "raw": true, which sends the bare answer document.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from xml.parsers import expat

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import testserver  # noqa: E402

ROOT = "http://www.esocial.gov.br"
SOAP = "http://schemas.xmlsoap.org/soap/envelope/"
NS_LOTE = ROOT + "/schema/lote/eventos/envio/v1_1_1"
NS_CONSULTA = ROOT + "/schema/lote/eventos/envio/consulta/retornoProcessamento/v1_0_0"
NS_RECIBO = ROOT + "/schema/lote/eventos/envio/retornoEnvio/v1_1_0"
NS_RESULTADO = ROOT + "/schema/lote/eventos/envio/retornoProcessamento/v1_3_0"
NS_RETORNO_EVENTO = ROOT + "/schema/evt/retornoEvento/v1_1_2"

SERVICES = {
    "envio": {
        "path": "/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc",
        "wsdl": "WsEnviarLoteEventos-v1_1_0.wsdl",
        "request": "EnviarLoteEventos",
        "inner": ("lote", NS_LOTE, "EnvioLoteEventos-v1_1_1.xsd"),
    },
    "consulta": {
        "path": "/servicos/empregador/consultarloteeventos/WsConsultarLoteEventos.svc",
        "wsdl": "WsConsultarLoteEventos-v1_1_0.wsdl",
        "request": "ConsultarLoteEventos",
        "inner": ("consulta", NS_CONSULTA, "ConsultaLoteEventos-v1_1_0.xsd"),
    },
}

ENVELOPE_XSD = """<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="{soap}" elementFormDefault="qualified">
  <xs:import namespace="{ns}" schemaLocation="{servico}"/>
  <xs:element name="Envelope">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="Header" minOccurs="0">
          <xs:complexType><xs:sequence>
            <xs:any processContents="lax" minOccurs="0" maxOccurs="unbounded"/>
          </xs:sequence></xs:complexType>
        </xs:element>
        <xs:element name="Body">
          <xs:complexType><xs:sequence>
            <xs:any namespace="{ns}" processContents="strict"/>
          </xs:sequence></xs:complexType>
        </xs:element>
      </xs:sequence>
      <xs:anyAttribute processContents="lax"/>
    </xs:complexType>
  </xs:element>
</xs:schema>
"""


def file_uri(path):
    return "file://" + os.path.abspath(path)


class Oracle:
    """The official files turned into the schemas the checks use."""

    def __init__(self, schemas, wsdl_folder, trusted_ca):
        self.schemas = schemas
        self.trusted_ca = trusted_ca
        self.work = tempfile.mkdtemp(prefix="fake-esocial-")
        # xmlsec1 trusts only what it is given: OpenSSL's default trust store (the system's authorities,
        # read whole at every start, most of a run's time) is an empty file and an empty folder.
        no_authorities = os.path.join(self.work, "sem-autoridades")
        os.mkdir(no_authorities)
        self.xmlsec1_env = dict(os.environ, SSL_CERT_FILE=os.devnull, SSL_CERT_DIR=no_authorities)
        self.check_events = True
        for name, service in SERVICES.items():
            with open(os.path.join(wsdl_folder, service["wsdl"]), encoding="utf-8") as f:
                wsdl = f.read()
            service["action"] = re.search(
                r'<soap:operation soapAction="([^"]+)"', wsdl).group(1)
            schema = re.search(r"<xs:schema.*?</xs:schema>", wsdl, re.S).group(0)
            service["ns"] = re.search(r'targetNamespace="([^"]+)"', schema).group(1)
            inner_ns, inner_xsd = service["inner"][1], service["inner"][2]
            # The description's own schema, with the lot (or consult) schema for its strict wildcard.
            opening = re.match(r"<xs:schema[^>]*>", schema).group(0)
            schema = schema.replace(opening, opening + '<xs:import namespace="%s" schemaLocation="%s"/>' % (
                inner_ns, file_uri(os.path.join(schemas, inner_xsd))), 1)
            servico = os.path.join(self.work, name + "-servico.xsd")
            with open(servico, "w", encoding="utf-8") as f:
                f.write(schema)
            envelope = os.path.join(self.work, name + "-envelope.xsd")
            with open(envelope, "w", encoding="utf-8") as f:
                f.write(ENVELOPE_XSD.format(soap=SOAP, ns=service["ns"], servico=file_uri(servico)))
            service["envelope_xsd"] = envelope
        self.counter = 0
        self.lock = threading.Lock()
        self.event_schemas = {}

    def temp_file(self, data, suffix=".xml"):
        with self.lock:
            self.counter += 1
            path = os.path.join(self.work, "doc-%d%s" % (self.counter, suffix))
        with open(path, "wb") as f:
            f.write(data)
        return path

    def validate(self, data, xsd):
        """Problems found by xmllint --nonet --schema (empty list when valid)."""
        path = self.temp_file(data)
        try:
            p = subprocess.run(["xmllint", "--nonet", "--noout", "--schema", xsd, path],
                               capture_output=True, text=True, timeout=60)
        finally:
            os.remove(path)
        if p.returncode == 0:
            return []
        lines = [l.replace(path, "documento") for l in p.stderr.splitlines() if l.strip()]
        return lines or ["xmllint: código %d" % p.returncode]

    def validate_all(self, documents, xsd):
        """Problems of several documents against one schema, found by one xmllint run (empty when all are
        valid); each problem names its document by its position, from 1."""
        if not documents:
            return []
        paths = [self.temp_file(d) for d in documents]
        try:
            p = subprocess.run(["xmllint", "--nonet", "--noout", "--schema", xsd] + paths,
                               capture_output=True, text=True, timeout=120)
        finally:
            for path in paths:
                os.remove(path)
        if p.returncode == 0:
            return []
        lines = []
        for line in p.stderr.splitlines():
            if not line.strip() or line.endswith(" validates"):
                continue
            for i, path in enumerate(paths):
                line = line.replace(path, "documento %d" % (i + 1))
            lines.append(line)
        return lines or ["xmllint: código %d" % p.returncode]

    def verify_signature(self, data, tag):
        path = self.temp_file(data)
        try:
            p = subprocess.run(["xmlsec1", "--verify", "--trusted-pem", self.trusted_ca, "--id-attr:Id", tag, path],
                               capture_output=True, text=True, timeout=60, env=self.xmlsec1_env)
        finally:
            os.remove(path)
        if p.returncode == 0 and "OK" in (p.stdout + p.stderr):
            return []
        return ["assinatura não confere (%s): %s" % (tag, (p.stdout + p.stderr).strip().splitlines()[-1:])]

    def all_signatures_verify(self, documents, tag):
        """True when the signature of every document verifies, found by one xmlsec1 run (it stops at the first
        document that fails, so a False says only that some document failed)."""
        paths = [self.temp_file(d) for d in documents]
        try:
            p = subprocess.run(["xmlsec1", "--verify", "--trusted-pem", self.trusted_ca, "--id-attr:Id", tag] + paths,
                               capture_output=True, text=True, timeout=120, env=self.xmlsec1_env)
        finally:
            for path in paths:
                os.remove(path)
        return p.returncode == 0 and (p.stdout + p.stderr).count("OK\n") == len(documents)

    def event_problems(self, events):
        """Problems of each event (a list per event, in the order given): its schema's, then its signature's.
        events: (document, xsd, tag) each. The events of one schema are checked by one xmllint run and one
        xmlsec1 run; only when such a run finds a fault does each of its events run alone, so that every
        problem is reported with its own event, word for word as a run per event reports it."""
        schema = [[] for _ in events]
        signature = [[] for _ in events]
        groups = {}
        for i, (_, xsd, tag) in enumerate(events):
            groups.setdefault((xsd, tag), []).append(i)
        for (xsd, tag), indexes in groups.items():
            documents = [events[i][0] for i in indexes]
            together = len(documents) > 1
            schema_ok = together and not self.validate_all(documents, xsd)
            signatures_ok = together and self.all_signatures_verify(documents, tag)
            for i in indexes:
                if not schema_ok:
                    schema[i] = self.validate(events[i][0], xsd)
                if not signatures_ok:
                    signature[i] = self.verify_signature(events[i][0], tag)
        return [schema[i] + signature[i] for i in range(len(events))]

    def sign(self, document, tag):
        """The document signed by xmlsec1 with the server's key and certificate over the template it carries."""
        path = self.temp_file(document.encode())
        try:
            p = subprocess.run(["xmlsec1", "--sign", "--privkey-pem", "%s,%s" % (self.key, self.cert),
                                "--id-attr:Id", tag, path], capture_output=True, timeout=60, env=self.xmlsec1_env)
        finally:
            os.remove(path)
        if p.returncode != 0:
            return document
        return re.sub(r"^<\?xml[^>]*\?>\s*", "", p.stdout.decode()).strip()

    def schema_file(self, name):
        return os.path.join(self.schemas, name)

    def event_schema(self, tag):
        """The schema file of the event whose root group is tag, None when the official folder has none; looked
        up once per tag (the folder does not change while the services run)."""
        try:
            return self.event_schemas[tag]
        except KeyError:
            path = self.schema_file(tag + "-v02_04_02.xsd")
            found = self.event_schemas[tag] = path if os.path.exists(path) else None
            return found


EVENTO_ABRE_RE = re.compile(rb'<evento\s+Id="([^"]*)"\s*>')
EVENTO_FECHA = b"</evento>"
EVENTO_DOCUMENTO_RE = re.compile(rb"<eSocial[^>]*>\s*<(\w+)[^>]*?\sId=\"([^\"]*)\"")


def lot_events(body):
    """(Id, content) of each evento of a lot, in order: what <evento\\s+Id="([^"]*)"\\s*>(.*?)</evento> (dot
    matching line breaks) finds, with the closing tag looked up at once rather than tried at every byte."""
    found = []
    pos = 0
    while True:
        m = EVENTO_ABRE_RE.search(body, pos)
        if not m:
            return found
        end = body.find(EVENTO_FECHA, m.end())
        if end < 0:
            # No later evento can be closed either.
            return found
        found.append((m.group(1), body[m.end():end]))
        pos = end + len(EVENTO_FECHA)


class EnvelopeShape:
    """What the shape check reads of an envelope while expat parses it whole: the root's tag, the tag of the
    first element inside the root's first Body, and whether that element is or holds the inner eSocial
    element. Tags as ElementTree writes them ("{namespace}name"). Once these are known the rest of the
    document is parsed without calls back."""

    def __init__(self, esocial_tag):
        self.esocial_tag = esocial_tag
        self.root = None
        self.request = None
        self.esocial = False
        self.depth = 0
        self.in_body = False     # inside the root's first Body
        self.body_seen = False
        self.in_request = False  # inside the first element of that Body

    def parse(self, body):
        self.parser = parser = expat.ParserCreate(namespace_separator="}")
        parser.StartElementHandler = self.start
        parser.EndElementHandler = self.end
        parser.Parse(body, True)

    def done(self):
        self.parser.StartElementHandler = None
        self.parser.EndElementHandler = None

    def start(self, tag, _attrs):
        if "}" in tag:
            tag = "{" + tag
        depth = self.depth
        self.depth += 1
        if depth == 0:
            self.root = tag
        elif depth == 1 and not self.body_seen and tag == "{%s}Body" % SOAP:
            self.body_seen = self.in_body = True
        elif depth == 2 and self.in_body and self.request is None:
            self.request = tag
            self.in_request = True
        if self.in_request and tag == self.esocial_tag:
            self.esocial = True
            self.done()

    def end(self, _tag):
        self.depth -= 1
        if self.depth == 2 and self.in_request or self.depth == 1 and self.in_body:
            # The first element of the Body (or the Body itself, empty) closed without an eSocial element.
            self.done()


def check_envelope_shape(body, service):
    """Without the schema programs (measurements): the envelope parses and its Body holds the service's
    request element, in the service's own namespace, with the lot or the consult request inside."""
    inner_ns = service["inner"][1]
    shape = EnvelopeShape("{%s}eSocial" % inner_ns)
    try:
        shape.parse(body)
    except expat.ExpatError as e:
        return ["XML mal formado: %s" % e]
    if shape.root != "{%s}Envelope" % SOAP:
        return ["raiz %s" % shape.root]
    if shape.request != "{%s}%s" % (service["ns"], service["request"]):
        return ["Body sem {%s}%s" % (service["ns"], service["request"])]
    if not shape.esocial:
        return ["pedido sem eSocial em %s" % inner_ns]
    return []


def check_request(oracle, service_name, handler, body):
    """Problems of one request, with what was read from it."""
    service = SERVICES[service_name]
    problems = []
    info = {}
    if handler.command != "POST":
        problems.append("método %s" % handler.command)
    action = handler.headers.get("SOAPAction")
    if action != '"%s"' % service["action"]:
        problems.append("SOAPAction %r; esperado %r" % (action, '"%s"' % service["action"]))
    content_type = handler.headers.get("Content-Type") or ""
    if not content_type.startswith("text/xml"):
        problems.append("Content-Type %r" % content_type)
    if oracle.check_events:
        envelope_problems = oracle.validate(body, service["envelope_xsd"])
    else:
        envelope_problems = check_envelope_shape(body, service)
    problems += ["envelope: " + p for p in envelope_problems]
    if envelope_problems:
        return problems, info

    if service_name == "envio":
        ids = []
        checked = []
        events = lot_events(body)
        if not events:
            problems.append("lote sem eventos")
        for outer_id, raw in events:
            outer_id = outer_id.decode()
            ids.append(outer_id)
            document = raw.strip()
            m = EVENTO_DOCUMENTO_RE.match(document)
            if not m:
                problems.append("evento %s: documento sem eSocial/evento com Id" % outer_id)
                continue
            tag, inner_id = m.group(1).decode(), m.group(2).decode()
            if inner_id != outer_id:
                problems.append("evento %s: Id interno %s" % (outer_id, inner_id))
            xsd = oracle.event_schema(tag)
            if xsd is None:
                problems.append("evento %s: sem schema para %s" % (outer_id, tag))
                continue
            if not oracle.check_events:
                continue
            # Checked below, all together; the problems keep their place among the others.
            problems.append(len(checked))
            checked.append((outer_id, document, xsd, tag))
        found = oracle.event_problems([(d, x, t) for _, d, x, t in checked]) if checked else []
        problems = [p for item in problems
                    for p in (["evento %s: %s" % (checked[item][0], q) for q in found[item]]
                              if isinstance(item, int) else [item])]
        if len(set(ids)) != len(ids):
            problems.append("Ids repetidos no lote")
        info["eventIds"] = ids
    else:
        m = re.search(rb"<protocoloEnvio>([^<]*)</protocoloEnvio>", body)
        info["protocol"] = m.group(1).decode() if m else ""
    return problems, info


# ---- answers ----------------------------------------------------------------------------------------------

def wrap(service_name, document):
    service = SERVICES[service_name]
    name = service["request"]
    return ('<s:Envelope xmlns:s="%s"><s:Body><%sResponse xmlns="%s"><%sResult>%s</%sResult></%sResponse>'
            '</s:Body></s:Envelope>') % (SOAP, name, service["ns"], name, document, name, name)


def fault(text):
    return ('<s:Envelope xmlns:s="%s"><s:Body><s:Fault><faultcode xmlns:a="http://schemas.microsoft.com/ws/2005/05/'
            'addressing/none">a:ActionNotSupported</faultcode><faultstring xml:lang="pt-BR">%s</faultstring>'
            '</s:Fault></s:Body></s:Envelope>') % (SOAP, escape(text))


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


IDE = ("<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>"
       "<ideTransmissor><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc></ideTransmissor>")


def recepcao_lote(protocol):
    return ("<dadosRecepcaoLote><dhRecepcao>2018-08-01T10:11:12.347</dhRecepcao>"
            "<versaoAplicativoRecepcao>1.1.0</versaoAplicativoRecepcao>"
            "<protocoloEnvio>%s</protocoloEnvio></dadosRecepcaoLote>") % protocol


def receipt_accepted(protocol):
    return ('<eSocial xmlns="%s"><retornoEnvioLoteEventos>%s<status><cdResposta>201</cdResposta>'
            "<descResposta>Lote Recebido com Sucesso.</descResposta></status>%s</retornoEnvioLoteEventos></eSocial>"
            ) % (NS_RECIBO, IDE, recepcao_lote(protocol))


def receipt_refused():
    return ('<eSocial xmlns="%s"><retornoEnvioLoteEventos>%s<status><cdResposta>402</cdResposta>'
            "<descResposta>Lote Recebido com Erro.</descResposta><ocorrencias>"
            "<ocorrencia><codigo>142</codigo><descricao>Erro &amp; &lt;tag&gt; no lote</descricao><tipo>1</tipo>"
            "<localizacao>/eSocial/envioLoteEventos</localizacao></ocorrencia>"
            "<ocorrencia><codigo>143</codigo><descricao>Segunda ocorrência</descricao><tipo>2</tipo></ocorrencia>"
            "</ocorrencias></status></retornoEnvioLoteEventos></eSocial>") % (NS_RECIBO, IDE)


def result_waiting(protocol):
    return ('<eSocial xmlns="%s"><retornoProcessamentoLoteEventos>%s<status><cdResposta>101</cdResposta>'
            "<descResposta>Lote Aguardando Processamento.</descResposta>"
            "<tempoEstimadoConclusao>30</tempoEstimadoConclusao></status>%s"
            "</retornoProcessamentoLoteEventos></eSocial>") % (NS_RESULTADO, IDE, recepcao_lote(protocol))


def retorno_evento(event_id, index, protocol, refused):
    head = ('<eSocial xmlns="%s"><retornoEvento Id="ID9%s"><ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333'
            "</nrInsc></ideEmpregador><recepcao><tpAmb>2</tpAmb><dhRecepcao>2018-08-01T10:11:12.347</dhRecepcao>"
            "<versaoAppRecepcao>1.1.0</versaoAppRecepcao><protocoloEnvioLote>%s</protocoloEnvioLote></recepcao>"
            ) % (NS_RETORNO_EVENTO, event_id[2:], protocol)
    if refused:
        body = ("<processamento><cdResposta>401</cdResposta><descResposta>Lote Incorreto - Erro preenchimento."
                "</descResposta><versaoAppProcessamento>1.1.0</versaoAppProcessamento>"
                "<dhProcessamento>2018-08-01T10:12:00.1-03:00</dhProcessamento><ocorrencias>"
                "<ocorrencia><tipo>1</tipo><codigo>1234</codigo><descricao>Campo inválido: &lt;cpfTrab&gt;"
                "</descricao><localizacao>/eSocial/evento</localizacao></ocorrencia>"
                "<ocorrencia><tipo>2</tipo><codigo>1235</codigo><descricao>Advertência</descricao></ocorrencia>"
                "</ocorrencias></processamento>")
    else:
        body = ("<processamento><cdResposta>201</cdResposta><descResposta>Sucesso.</descResposta>"
                "<versaoAppProcessamento>1.1.0</versaoAppProcessamento>"
                "<dhProcessamento>2018-08-01T10:12:00.1-03:00</dhProcessamento></processamento>"
                "<recibo><nrRecibo>1.2.%019d</nrRecibo><hash>q1w2e3r4t5y6u7i8o9p0%03d==</hash></recibo>"
                ) % (index + 1, index)
    return head + body + "</retornoEvento></eSocial>"


# A small valid document of each totaliser: root group and body (signed when sent).
TOTALIZADORES = {
    "S5001": ("evtBasesTrab", "<ideEvento><indApuracao>1</indApuracao><perApur>2018-08</perApur></ideEvento>%s"
              "<ideTrabalhador><cpfTrab>12345678909</cpfTrab></ideTrabalhador><infoCp><ideEstabLot><tpInsc>1</tpInsc>"
              "<nrInsc>11222333000181</nrInsc><codLotacao>LOT-01</codLotacao><infoCategIncid><codCateg>101</codCateg>"
              "</infoCategIncid></ideEstabLot></infoCp>"),
    "S5002": ("evtIrrfBenef", "<ideEvento><perApur>2018-08</perApur></ideEvento>%s<ideTrabalhador><cpfTrab>"
              "12345678909</cpfTrab></ideTrabalhador><infoIrrf><indResBr>S</indResBr><basesIrrf><tpValor>11</tpValor>"
              "<valor>2000.00</valor></basesIrrf></infoIrrf>"),
    "S5011": ("evtCS", "<ideEvento><indApuracao>1</indApuracao><perApur>2018-08</perApur></ideEvento>%s<infoCS>"
              "<indExistInfo>3</indExistInfo><infoContrib><classTrib>99</classTrib></infoContrib></infoCS>"),
    "S5012": ("evtIrrf", "<ideEvento><perApur>2018-08</perApur></ideEvento>%s<infoIRRF><indExistInfo>3</indExistInfo>"
              "</infoIRRF>"),
}

ASSINATURA = ('<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo><CanonicalizationMethod Algorithm='
              '"http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/><SignatureMethod Algorithm="http://www.w3.org/2001/'
              '04/xmldsig-more#rsa-sha256"/><Reference URI="#%s"><Transforms><Transform Algorithm="http://www.w3.org/'
              '2000/09/xmldsig#enveloped-signature"/><Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-'
              '20010315"/></Transforms><DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/>'
              "<DigestValue/></Reference></SignedInfo><SignatureValue/><KeyInfo><X509Data/></KeyInfo></Signature>")


def totalizador(oracle, tipo, event_id):
    """The small document of a totaliser, signed with the server's key as the government signs its own."""
    root, body = TOTALIZADORES.get(tipo, TOTALIZADORES["S5001"])
    ident = "ID1112223330000002018080112345%05d" % (int(re.sub(r"\D", "", event_id)[-5:] or "0"))
    document = '<eSocial xmlns="%s/schema/evt/%s/v02_04_02"><%s Id="%s">%s</%s>%s</eSocial>' % (
        ROOT, root, root, ident, body % IDE_TOT, root, ASSINATURA % ident)
    return oracle.sign(document, root)


IDE_TOT = "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>"


def result_processed(protocol, ids, answer, oracle):
    refused = set(answer.get("refused", []))
    tots = answer.get("tot", [])
    dupl = answer.get("evtDupl")
    events = []
    for i, event_id in enumerate(ids):
        attrs = ' Id="%s"' % event_id + (' evtDupl="%s"' % dupl if dupl else "")
        tot = "".join('<tot tipo="%s">%s</tot>' % (escape(t["tipo"]).replace('"', "&quot;"),
                                                   t.get("xml") or totalizador(oracle, t["tipo"], event_id))
                      for t in tots if t.get("index", 0) == i)
        events.append("<evento%s><retornoEvento>%s</retornoEvento>%s</evento>" % (
            attrs, retorno_evento(event_id, i, protocol, i in refused), tot))
    eventos = "<retornoEventos>%s</retornoEventos>" % "".join(events) if events else ""
    return ('<eSocial xmlns="%s"><retornoProcessamentoLoteEventos>%s<status><cdResposta>201</cdResposta>'
            "<descResposta>Lote Processado com Sucesso.</descResposta></status>%s<dadosProcessamentoLote>"
            "<versaoAplicativoProcessamentoLote>1.1.0</versaoAplicativoProcessamentoLote></dadosProcessamentoLote>"
            "%s</retornoProcessamentoLoteEventos></eSocial>") % (NS_RESULTADO, IDE, recepcao_lote(protocol), eventos)


class FakeState:
    def __init__(self):
        self.lock = threading.Lock()
        self.lots = {}
        self.sequence = 0

    def new_protocol(self):
        with self.lock:
            self.sequence += 1
            return "1.2.201808.%019d" % (12345670 + self.sequence)


def check_answer(oracle, kind, document):
    """The answer document against the official answer schemas, each totaliser against its own."""
    if kind in ("lote-aceito", "lote-recusado"):
        return oracle.validate(document.encode(), oracle.schema_file("RetornoEnvioLoteEventos-v1_1_0.xsd"))
    problems = oracle.validate(document.encode(), oracle.schema_file("RetornoProcessamentoLote-v1_3_0.xsd"))
    # Each event's answer against its own schema, all in one run.
    inner = re.findall(r"<retornoEvento>(<eSocial.*?</eSocial>)</retornoEvento>", document, re.S)
    problems += oracle.validate_all([i.encode() for i in inner], oracle.schema_file("RetornoEvento-v1_1_2.xsd"))
    for tipo, inner in re.findall(r'<tot tipo="([^"]*)">(.*?)</tot>', document, re.S):
        if tipo in TOTALIZADORES:
            xsd = oracle.schema_file(TOTALIZADORES[tipo][0] + "-v02_04_02.xsd")
            problems += ["%s: %s" % (tipo, p) for p in oracle.validate(inner.encode(), xsd)]
    return problems


class FakeHandler(testserver.Handler):
    server_version = "QzFakeESocial/1.0"
    # The answer's head and body go out as they are written, without waiting for the client's
    # acknowledgement of the head.
    disable_nagle_algorithm = True

    def handle_any(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        body = self.rfile.read(length) if length > 0 else b""
        read_at = time.monotonic()
        server = self.server
        service_name = next((n for n, s in SERVICES.items() if s["path"] == self.path), "")
        peer = self.connection.getpeercert()
        serial = (peer or {}).get("serialNumber", "")
        problems, info = [], {}
        if not serial:
            problems.append("sem certificado do cliente")
        if not service_name:
            problems.append("caminho desconhecido %s" % self.path)
        else:
            more, info = check_request(server.oracle, service_name, self, body)
            problems += more

        soap_action = (self.headers.get("SOAPAction") or "").strip().strip('"')
        index, answer = server.script.pick_for(soap_action, self.path, service_name)
        entry = {
            "event": "request", "method": self.command, "path": self.path, "version": self.request_version,
            "headers": [[k, v] for k, v in self.headers.items()],
            # Measurements keep each request's size only: writing every lot into the record took the
            # services about as long as all they do with it.
            **({"body": body.decode("utf-8", errors="replace")} if server.oracle.check_events
               else {"bodyLength": len(body)}),
            "clientSerial": serial, "tls": self.connection.version(), "answer": index,
            "service": service_name, "checks": problems, "answerChecks": [],
        }
        entry.update(info)

        status, content, kind = 200, "", answer.get("kind", "")
        if problems:
            status, content = 500, fault("; ".join(problems))
        elif kind:
            document = ""
            if kind == "lote-aceito":
                protocol = answer.get("protocol") or server.state.new_protocol()
                with server.state.lock:
                    server.state.lots[protocol] = info.get("eventIds", [])
                document = receipt_accepted(protocol)
            elif kind == "lote-recusado":
                document = receipt_refused()
            elif kind == "aguardando":
                document = result_waiting(info.get("protocol", ""))
            elif kind == "processado":
                protocol = info.get("protocol", "")
                with server.state.lock:
                    ids = list(server.state.lots.get(protocol, []))
                document = result_processed(protocol, ids, answer, server.oracle)
            if document:
                if server.oracle.check_events:
                    entry["answerChecks"] = check_answer(server.oracle, kind, document)
                content = document if answer.get("raw") else wrap(service_name, document)
            elif kind == "fault":
                status, content = 500, fault("Falha interna do serviço.")
            elif kind == "sem-result":
                name = SERVICES[service_name]["request"]
                content = '<s:Envelope xmlns:s="%s"><s:Body><%sResponse xmlns="%s"/></s:Body></s:Envelope>' % (
                    SOAP, name, SERVICES[service_name]["ns"])
        else:
            status, content = int(answer.get("status", 200)), answer.get("body", "")
        server.recorder.write(entry)

        # The delay counts from the request's reading: the checks above are part of it.
        delay = float(answer.get("delay", 0)) - (time.monotonic() - read_at)
        if delay > 0:
            time.sleep(delay)
        if answer.get("drop"):
            self.close_connection = True
            try:
                self.connection.shutdown(testserver.socket.SHUT_RDWR)
            except OSError:
                pass
            return
        out = content.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", answer.get("contentType", "text/xml; charset=utf-8"))
        self.send_header("Content-Length", str(len(out)))
        self.end_headers()
        self.wfile.write(out)
        self.wfile.flush()


class FakeScript(testserver.Script):
    def pick_for(self, soap_action, path, service_name):
        with self.lock:
            for i, answer in enumerate(self.answers):
                if "service" in answer and answer["service"] != service_name:
                    continue
                if "soapAction" in answer and answer["soapAction"] != soap_action:
                    continue
                if "path" in answer and answer["path"] != path:
                    continue
                if answer.get("times", 1) == 0:
                    return i, answer
                if self.remaining[i] > 0:
                    self.remaining[i] -= 1
                    return i, answer
            return "default", self.default


class FakeServer(testserver.Server):
    def __init__(self, address, context, script, recorder, oracle):
        super().__init__(address, context, script, recorder)
        self.RequestHandlerClass = FakeHandler
        self.oracle = oracle
        self.state = FakeState()

    def finish_request(self, request, client_address):
        try:
            request.settimeout(120)
            tls = testserver.handshake(self.context, request)
        except (testserver.ssl.SSLError, OSError) as e:
            self.recorder.write({"event": "tls-error", "error": str(e)})
            return
        try:
            FakeHandler(tls, client_address, self)
        except (testserver.ssl.SSLError, OSError) as e:
            self.recorder.write({"event": "tls-error", "error": str(e)})
        finally:
            try:
                tls.close()
            except OSError:
                pass


def main():
    parser = argparse.ArgumentParser(description="Fake eSocial services")
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--ca", default="")
    parser.add_argument("--trusted-ca", default="")
    parser.add_argument("--client-cert", choices=["required", "optional", "none"], default="required")
    parser.add_argument("--tls", choices=["1.2", "1.0"], default="1.2")
    parser.add_argument("--record", default="")
    parser.add_argument("--script", default="")
    parser.add_argument("--schemas", required=True)
    parser.add_argument("--wsdl", required=True)
    parser.add_argument("--port", type=int, default=0)
    # For measurements of the program: no schema or signature program runs. The events' schema and
    # signature checks (xmllint and xmlsec1 runs over the lot's events) and the checks of the fake's own answers
    # are left out, and each request's envelope is checked for its shape only (parsed, the service's
    # request element with the lot or consult request inside); the record keeps each request's size instead of
    # its body. The tests keep every check and the whole record.
    parser.add_argument("--no-event-checks", action="store_true")
    args = parser.parse_args()

    oracle = Oracle(args.schemas, args.wsdl, args.trusted_ca or args.ca)
    oracle.key, oracle.cert = args.key, args.cert
    oracle.check_events = not args.no_event_checks
    server = FakeServer(("127.0.0.1", args.port), testserver.make_context(args), FakeScript(args.script),
                        testserver.Recorder(args.record), oracle)
    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=server.shutdown, daemon=True).start())
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    server.server_close()
    shutil.rmtree(oracle.work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
