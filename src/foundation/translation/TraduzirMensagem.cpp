/*
 * Picks a short Portuguese message for an error text by searching it for fixed phrases in a set
 * order. Schema validation texts go on to traduzirSchema, which decides by the validator's English
 * phrase and has partes cut out the element and its children. Communication failures keep their
 * real cause on a second line through causa and comCausa. The phrases and expressions are filled
 * in by the constructor and only read afterwards, and a text that fits no case is handed back as
 * it came.
 */
#include "foundation/translation/TraduzirMensagem.h"

#include "foundation/routines/Regex.h"
#include "foundation/routines/TextRoutines.h"

namespace {
const QString crlf = QStringLiteral("\r\n");
const QChar quote = QLatin1Char('"');

// The line of a communication failure that says what really went wrong: its
// last line, unless that line is only the frame the web services and their
// transports put around a failure (service, numbers, address).
QString causa(const QString& cMsg)
{
    // Tested as prefixes of the trimmed line, with case respected: a last line "Erro HTTP: 500"
    // gives no cause, while "Connection refused" is returned whole.
    static const char* const moldura[] = {"WebService:", "- Inativo", "Erro Interno:", "Erro HTTP:", "URL:", "Erro:"};
    // Empty pieces are dropped, so a line break at the end of the message doesn't hide the last
    // real line.
    const QStringList linhas = cMsg.split(crlf, Qt::SkipEmptyParts);
    const QString ultima = linhas.isEmpty() ? QString() : linhas.last().trimmed();
    for (const char* m : moldura)
        if (ultima.startsWith(QLatin1String(m)))
            return {};
    return ultima;
}

// The heading of a translated failure with its cause on the next line.
QString comCausa(const QString& cabecalho, const QString& cMsg)
{
    const QString c = causa(cMsg);
    return c.isEmpty() ? cabecalho : cabecalho + crlf + c;
}
}

TTraduzirMensagem::TTraduzirMensagem()
{
    FPadraoMsgErro.XSD = QStringLiteral("Falha na validação dos dados do evento");
    FPadraoMsgErro.XSD2 = QStringLiteral("Houve erro na validação do Lote");
    FPadraoMsgErro.Conexao = QStringLiteral("O nome do servidor não pode ser resolvido");
    FPadraoMsgErro.WebServiceInativo = QStringLiteral("Inativo ou Inoperante tente novamente");
    FPadraoMsgErro.DLL = QStringLiteral("Classe não registrada");

    // traduzirSchema picks these by position, so their order must stay: 0 to 2 each choose a
    // message, 3 only adds a remark to the first.
    FPadraoMsgErroXSD = {QStringLiteral("Missing child element(s)"), QStringLiteral("This element is not expected"),
                         QStringLiteral("is not a valid value of the local atomic type"),
                         QStringLiteral("Expected is one of")};

    // The middle group is greedy and stops only at < or >, so a match can run past the name to a
    // later ": "; partes therefore cuts it again at the first colon. In "v1_2_3}tag: text" the
    // match is "v1_2_3}tag: ".
    FPadraoRegex.Grupo = QStringLiteral(R"((v+[0-9]+_+[0-9]+_+[0-9]+})([^<>]+)(\:\s))");
    // One namespace in braces, never running over into the next element's name.
    FPadraoRegex.FilhosDoGrupo = QStringLiteral(R"(\{http[^{}<>]*\})");
}

QString TTraduzirMensagem::fTraduzirMsgErro(const QString& cMsg, int nTabela) const
{
    QString msg = cMsg;
    if (msg.toUpper().contains(QStringLiteral("ACCESS VIOLATION"))) {
        msg = nTabela == 1005 ? QStringLiteral("Favor preencher os dados do Local de Trabalho !")
                              : QStringLiteral("Favor preencher corretamente todos os campos obrigatórios ! "
                                               "Favor olhar o layout da tabela !");
    }
    // The hints contain none of the phrases tested by the other overload, so it returns them
    // unchanged.
    return fTraduzirMsgErro(msg);
}

QString TTraduzirMensagem::fTraduzirMsgErro(const QString& cMsg) const
{
    if (cMsg.contains(FPadraoMsgErro.XSD) || cMsg.contains(FPadraoMsgErro.XSD2))
        return traduzirSchema(cMsg);
    if (cMsg.contains(FPadraoMsgErro.Conexao))
        return comCausa(QStringLiteral("Falha ao se comunicar com o servidor do e-social !"), cMsg);
    if (cMsg.contains(FPadraoMsgErro.WebServiceInativo))
        return comCausa(QStringLiteral("Servidor do e-Social fora do ar!"), cMsg);
    if (cMsg.contains(FPadraoMsgErro.DLL))
        return QStringLiteral("DLL não registrada !");
    return cMsg;
}

QString TTraduzirMensagem::traduzirSchema(const QString& cMsg) const
{
    // Folding line breaks and repeated blanks first lets a phrase that was broken across lines
    // still be found.
    QString text = fRemoverEspacosDuplos(fQuebrasParaEspaco(cMsg));
    text.remove(QLatin1Char('\''));

    const TRegex grupo(FPadraoRegex.Grupo);
    // With no element to name, the user gets the original text, not the normalized copy.
    if (!grupo.matches(text))
        return cMsg;

    if (text.contains(FPadraoMsgErroXSD.at(0))) {
        const TMsgAlertaPaiFilho p = partes(text);
        QString result = QStringLiteral("Os itens do elemento ") + quote + p.Grupo + quote + QStringLiteral(" não foram encontrados");
        if (text.contains(FPadraoMsgErroXSD.at(3)))
            result += QStringLiteral(" (esperado um valor)");
        return result + QLatin1Char(':') + crlf + crlf + p.Filhos;
    }
    if (text.contains(FPadraoMsgErroXSD.at(1))) {
        const TMsgAlertaPaiFilho p = partes(text);
        return QStringLiteral("O elemento ") + quote + p.Grupo + quote + QStringLiteral(" contém itens não previstos:") + crlf
               + crlf + p.Filhos;
    }
    if (text.contains(FPadraoMsgErroXSD.at(2))) {
        const TMsgAlertaPaiFilho p = partes(text);
        return QStringLiteral("O elemento ") + quote + p.Grupo + quote + QStringLiteral(" contém um valor não permitido !");
    }
    return cMsg;
}

TMsgAlertaPaiFilho TTraduzirMensagem::partes(const QString& cTexto) const
{
    TMsgAlertaPaiFilho result;
    const auto m = TRegex(FPadraoRegex.Grupo).firstMatch(cTexto);
    if (m)
        result.Grupo = fPegarCampo(fPegarCampo(m->text, QStringLiteral("}"), 2), QStringLiteral(":"), 1).trimmed();

    QString list = cTexto;
    // The "(s)" of "element(s)" has to go first, or its parenthesis would be taken for the one
    // that opens the list of children.
    list.replace(QStringLiteral("(s)"), QStringLiteral("s"));
    list = fPegarCampo(list, QStringLiteral("("), 2);
    list = fPegarCampo(list, QStringLiteral(")."), 1);
    list.remove(QStringLiteral(", "));

    QString children;
    // Splitting at the namespaces leaves the bare names, and blank pieces are skipped.
    for (QString item : TRegex(FPadraoRegex.FilhosDoGrupo).splitKeepingCaptures(list)) {
        item.remove(QLatin1Char('}'));
        if (!fVazio(item))
            children += QLatin1Char(' ') + item.trimmed() + crlf;
    }
    // Names a and b build " a", line break, " b", line break; trimming removes the first blank and
    // the last break.
    result.Filhos = children.trimmed();
    return result;
}
