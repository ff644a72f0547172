/*
 * Assembles complete table-event documents as UTF-8 bytes from fragments the tests supply. The
 * helpers named after an event wrap their arguments in that event's inclusion group and hand the
 * result to documento(), which adds the declaration, namespace, identification and employer.
 * Fragments are pasted in without escaping, so a caller must pass well-formed XML and escape
 * special characters itself. doctypeBomba() stands apart: it returns only a prologue, to be joined
 * to a document whose own declaration was removed.
 */
#pragma once
// Small eSocial 2.4.02 documents for the import tests: the event's root
// group with its identification and the body the test gives.
#include <QByteArray>
#include <QString>

namespace importtest {

// The event name is part of the namespace, so each event has its own: evtTabCargo gives one ending
// in evtTabCargo/v02_04_02.
inline QString ns(const QString& evento)
{
    return QStringLiteral("http://www.esocial.gov.br/schema/evt/") + evento + QStringLiteral("/v02_04_02");
}

// The defaults describe an employer of type 1 identified by an eight-digit root. A test overrides
// only the member it is about.
struct Empregador {
    QString tpInsc = QStringLiteral("1");
    QString nrInsc = QStringLiteral("27865757");
    // Pasted directly after the tag name, so a non-empty value must begin with a space; otherwise
    // it would fuse with ideEmpregador into another name.
    QString atributos;  // e.g. " Encam=\"5\""
};

// <eSocial><evento Id=...><ideEvento/><ideEmpregador/>corpo</evento></eSocial>
inline QByteArray documento(const QString& evento, const QString& corpo, const Empregador& emp = {},
                            const QString& espaco = QString())
{
    // An empty espaco selects the event's own namespace, and any other value replaces it, which
    // lets a test build a document of a foreign layout. The Id is constant and does not follow
    // emp.nrInsc.
    const QString texto =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<eSocial xmlns=\"") +
        (espaco.isEmpty() ? ns(evento) : espaco) + QStringLiteral("\"><") + evento +
        QStringLiteral(" Id=\"ID1278657570000002018112009300000001\"><ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi>"
                       "<verProc>1.0</verProc></ideEvento><ideEmpregador") +
        emp.atributos + QStringLiteral("><tpInsc>") + emp.tpInsc + QStringLiteral("</tpInsc><nrInsc>") + emp.nrInsc +
        QStringLiteral("</nrInsc></ideEmpregador>") + corpo + QStringLiteral("</") + evento +
        QStringLiteral("></eSocial>\n");
    return texto.toUtf8();
}

// A DOCTYPE whose entity &j; expands a billion-fold; the caller appends a
// document (without its declaration) that uses &j;.
inline QByteArray doctypeBomba()
{
    // Entity a is ten characters and each later one repeats its predecessor ten times: b is 100, c
    // is 1000, and j reaches ten thousand million. The text itself stays tiny, with nine lines of
    // ten references.
    QByteArray d = "<?xml version=\"1.0\"?>\n<!DOCTYPE eSocial [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    char anterior = 'a';
    for (char c = 'b'; c <= 'j'; ++c) {
        // The QByteArray wrapper matters: a bare literal plus a char would be pointer arithmetic,
        // not concatenation.
        d += QByteArray("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i)
            d += QByteArray("&") + anterior + ";";
        d += "\">\n";
        // Advances only once the line is complete, so every entity refers to the one declared just
        // before it.
        anterior = c;
    }
    // Closes the DOCTYPE without a root element, so the result is not a document by itself.
    return d + "]>\n";
}

// The employer's type is fixed at 1, while its number and attributes can vary. Pass an empty
// atributos to leave out Encam.
inline QByteArray s1000(const QString& cadastro, const QString& atributos = QStringLiteral(" Encam=\"5\""),
                        const QString& nrInsc = QStringLiteral("27865757"))
{
    return documento(QStringLiteral("evtInfoEmpregador"),
                     QStringLiteral("<infoEmpregador><inclusao><idePeriodo><iniValid>2018-01</iniValid></idePeriodo>"
                                    "<infoCadastro>") +
                         cadastro + QStringLiteral("</infoCadastro></inclusao></infoEmpregador>"),
                     {QStringLiteral("1"), nrInsc, atributos});
}

// ideEstab is a whole element with its own tags, whereas dadosEstab is only the content of the
// element written here.
inline QByteArray s1005(const QString& ideEstab, const QString& dadosEstab,
                        const QString& atributos = QStringLiteral(" Encam=\"1\""),
                        const QString& nrEmpregador = QStringLiteral("27865757"))
{
    return documento(QStringLiteral("evtTabEstab"),
                     QStringLiteral("<infoEstab><inclusao>") + ideEstab +
                         QStringLiteral("<dadosEstab>") + dadosEstab +
                         QStringLiteral("</dadosEstab></inclusao></infoEstab>"),
                     {QStringLiteral("1"), nrEmpregador, atributos});
}

// Always uses the default employer and rubric table 1; codRubr may be any text, not just a number.
inline QByteArray s1010(const QString& codRubr, const QString& dados)
{
    return documento(QStringLiteral("evtTabRubrica"),
                     QStringLiteral("<infoRubrica><inclusao><ideRubrica><codRubr>") + codRubr +
                         QStringLiteral("</codRubr><ideTabRubr>1</ideTabRubr><iniValid>2018-01</iniValid>"
                                        "</ideRubrica><dadosRubrica>") +
                         dados + QStringLiteral("</dadosRubrica></inclusao></infoRubrica>"));
}

// Takes a whole Empregador, so the type, number and attributes can all be changed together.
inline QByteArray s1020(const QString& codLotacao, const QString& dados, const Empregador& emp = {})
{
    return documento(QStringLiteral("evtTabLotacao"),
                     QStringLiteral("<infoLotacao><inclusao><ideLotacao><codLotacao>") + codLotacao +
                         QStringLiteral("</codLotacao><iniValid>2018-01</iniValid></ideLotacao><dadosLotacao>") +
                         dados + QStringLiteral("</dadosLotacao></inclusao></infoLotacao>"),
                     emp);
}

// The code and the validity start go in the key group, and dados fills the data group, so it must
// bring its own child elements.
inline QByteArray s1030(const QString& codCargo, const QString& dados)
{
    return documento(QStringLiteral("evtTabCargo"),
                     QStringLiteral("<infoCargo><inclusao><ideCargo><codCargo>") + codCargo +
                         QStringLiteral("</codCargo><iniValid>2018-01</iniValid></ideCargo><dadosCargo>") + dados +
                         QStringLiteral("</dadosCargo></inclusao></infoCargo>"));
}

inline QByteArray s1040(const QString& codFuncao, const QString& dados)
{
    return documento(QStringLiteral("evtTabFuncao"),
                     QStringLiteral("<infoFuncao><inclusao><ideFuncao><codFuncao>") + codFuncao +
                         QStringLiteral("</codFuncao><iniValid>2018-01</iniValid></ideFuncao><dadosFuncao>") + dados +
                         QStringLiteral("</dadosFuncao></inclusao></infoFuncao>"));
}

// Same split between key and data as the other tables, but both group names carry the
// HorContratual suffix while the event is evtTabHorTur.
inline QByteArray s1050(const QString& codHorContrat, const QString& dados)
{
    return documento(QStringLiteral("evtTabHorTur"),
                     QStringLiteral("<infoHorContratual><inclusao><ideHorContratual><codHorContrat>") + codHorContrat +
                         QStringLiteral("</codHorContrat><iniValid>2018-01</iniValid></ideHorContratual>"
                                        "<dadosHorContratual>") +
                         dados + QStringLiteral("</dadosHorContratual></inclusao></infoHorContratual>"));
}

}  // namespace importtest
