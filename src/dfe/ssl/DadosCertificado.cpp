/*
 * Pulls the holder, the number and the issuing authority out of certificate name strings by plain
 * text search, and keeps them in entries that a list owns. Giving an entry a different subject or
 * issuer runs these searches and overwrites the derived fields, even with an empty result.
 * Pointers handed out by the list stay owned by it.
 */
#include "dfe/ssl/DadosCertificado.h"

#include "dfe/util/Conversao.h"
#include "foundation/routines/NumberRoutines.h"

namespace dfe {

QString RazaoSocialDoSubject(const QString& subject)
{
    const qsizetype cn = subject.indexOf(QLatin1String("CN="));
    if (cn < 0)
        return QString();
    const qsizetype inicio = cn + 3;
    // A colon wins over a comma: "CN=ACME, INC:123, O=X" gives "ACME, INC", while "CN=ACME, O=X"
    // has no colon and stops at the comma.
    qsizetype fim = subject.indexOf(u':', inicio);
    if (fim < 0)
        fim = subject.indexOf(u',', inicio);
    if (fim < 0)
        fim = subject.size();
    return subject.mid(inicio, fim - inicio);
}

QString CNPJDoSubject(const QString& subject)
{
    const qsizetype cn = subject.indexOf(QLatin1String("CN="));
    if (cn < 0)
        return QString();
    const qsizetype doisPontos = subject.indexOf(u':', cn + 3);
    if (doisPontos < 0)
        return QString();
    const QString digitos = fSomenteNumeros(subject.mid(doisPontos + 1, 14));
    if (CNPJValido(digitos) || CPFValido(digitos))
        return digitos;
    return QString();
}

QString CertificadoraDoIssuer(const QString& issuer)
{
    const qsizetype cn = issuer.indexOf(QLatin1String("CN="));
    if (cn < 0)
        return QString();
    const qsizetype inicio = cn + 3;
    // Stopping at "RFB" leaves the space before it, which trimmed() removes.
    qsizetype fim = issuer.indexOf(QLatin1String("RFB"), inicio);
    if (fim < 0)
        fim = issuer.indexOf(u',', inicio);
    if (fim < 0)
        fim = issuer.size();
    return issuer.mid(inicio, fim - inicio).trimmed();
}

void TDadosCertificado::SetSubjectName(const QString& v)
{
    if (v == FSubjectName)
        return;
    FSubjectName = v;
    RazaoSocial = RazaoSocialDoSubject(v);
    CNPJ = CNPJDoSubject(v);
}

void TDadosCertificado::SetIssuerName(const QString& v)
{
    if (v == FIssuerName)
        return;
    FIssuerName = v;
    FCertificadora = CertificadoraDoIssuer(v);
}

void TDadosCertificado::Clear()
{
    ThumbPrint.clear();
    FCertificadora.clear();
    CNPJ.clear();
    DataVenc = TDateTime();
    FIssuerName.clear();
    NumeroSerie.clear();
    RazaoSocial.clear();
    // Emptying the stored names matters: otherwise setting the same subject again would return
    // early and leave RazaoSocial and CNPJ empty.
    FSubjectName.clear();
    Tipo = tpcDesconhecido;
    DERBase64.clear();
}

TDadosCertificado* TListaCertificados::New()
{
    m_itens.push_back(std::make_unique<TDadosCertificado>());
    return m_itens.back().get();
}

void TListaCertificados::Add(std::unique_ptr<TDadosCertificado> item) { m_itens.push_back(std::move(item)); }

void TListaCertificados::SetObject(int index, std::unique_ptr<TDadosCertificado> item)
{
    // at() throws on a bad index, negative ones included, since the cast makes them huge.
    m_itens.at(static_cast<std::size_t>(index)) = std::move(item);
}

}  // namespace dfe
