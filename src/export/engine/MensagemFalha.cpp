/*
 * Builds the text shown for a failed send or consult from the exception. The cause, taken from the
 * exception itself and not from its text, picks the heading and decides how the detail is found.
 * The detail is the exception's message without its frame lines, either translated or cut down to
 * its last line.
 */
#include "export/engine/MensagemFalha.h"

#include "foundation/translation/TraduzirMensagem.h"

#include <QStringList>

using dfe::TCausaFalha;

namespace {

struct TTitulo {
    TCausaFalha causa;
    const char* envio;
    const char* consulta;
};

// fTituloFalha returns an empty heading for a cause that has no row here, so a new TCausaFalha
// needs one. The texts are read as UTF-8, which the accents depend on.
const TTitulo kTitulos[] = {
    {TCausaFalha::ServidorInacessivel, "Servidor do e-Social fora do ar!", "Servidor do e-Social fora do ar!"},
    {TCausaFalha::RespostaComFalha, "O servidor do e-Social respondeu ao envio com uma falha",
     "O servidor do e-Social respondeu à consulta com uma falha"},
    {TCausaFalha::TempoEsgotado, "O servidor do e-Social não respondeu ao envio a tempo",
     "O servidor do e-Social não respondeu à consulta a tempo"},
    {TCausaFalha::ConexaoInterrompida, "O servidor do e-Social interrompeu a conexão do envio",
     "O servidor do e-Social interrompeu a conexão da consulta"},
    {TCausaFalha::CertificadoCliente, "Certificado digital vencido ou recusado: nada foi enviado",
     "Certificado digital vencido ou recusado: a consulta não foi feita"},
    {TCausaFalha::ServidorNaoConfiavel, "Servidor do e-Social não confiável: nada foi enviado",
     "Servidor do e-Social não confiável: a consulta não foi feita"},
    {TCausaFalha::Indefinida, "Falha no envio ao e-Social", "Falha na consulta ao e-Social"},
};

// The lines of a failure without the frame the web services put around it
// (service, numbers, address); what is left says what went wrong.
QString semMoldura(const QString& cMsg)
{
    static const char* const moldura[] = {"WebService:", "- Inativo", "Erro Interno:", "Erro HTTP:", "URL:"};
    QStringList resto;
    // Only CR LF separates lines; a lone LF stays inside its line and is judged with it.
    for (const QString& linha : cMsg.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString l = linha.trimmed();
        bool daMoldura = false;
        // A line that begins with one of these marks is dropped whole, with what follows the mark.
        // The comparison is made after trimming and respects case, so a mark in the middle of a
        // line does not count.
        for (const char* m : moldura)
            daMoldura = daMoldura || l.startsWith(QLatin1String(m));
        if (!daMoldura && !l.isEmpty())
            resto.append(l);
    }
    return resto.join(QStringLiteral("\r\n"));
}

}  // namespace

QString fTituloFalha(TCausaFalha causa, TOperacaoServico operacao)
{
    for (const TTitulo& t : kTitulos)
        if (t.causa == causa)
            return QString::fromUtf8(operacao == TOperacaoServico::Envio ? t.envio : t.consulta);
    return {};
}

QString fMensagemFalha(const std::exception& e, TOperacaoServico operacao, int nTabela)
{
    // The frame goes first, so that neither the translation nor the choice of the last line meets
    // it. With "Erro A" and "Erro B" left on two lines, a transport failure shows only "Erro B".
    const QString texto = semMoldura(dfe::MensagemDaExcecao(e));
    const TCausaFalha causa = dfe::CausaDaExcecao(e);
    // Not a transport failure: schema failures and the framework's own texts
    // keep their translation. A transport's cause is its last line (the
    // WinHTTP-style text before it adds nothing).
    const QString detalhe = causa == TCausaFalha::Indefinida ? TTraduzirMensagem().fTraduzirMsgErro(texto, nTabela)
                                                             : texto.section(QStringLiteral("\r\n"), -1);
    const QString titulo = fTituloFalha(causa, operacao);
    // When only frame lines were in the message, the heading stands alone, without a trailing line
    // break.
    return detalhe.isEmpty() ? titulo : titulo + QStringLiteral("\r\n") + detalhe;
}
