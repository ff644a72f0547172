#pragma once
// Data of one certificate, and a list that owns such entries.
#include "dfe/ssl/SSLTypes.h"
#include "platform/TDateTime.h"

#include <QString>
#include <memory>
#include <vector>

namespace dfe {

class TDadosCertificado {
public:
    TDadosCertificado() = default;

    QString ThumbPrint;
    QString CNPJ;
    TDateTime DataVenc;
    QString NumeroSerie;
    QString RazaoSocial;
    TSSLTipoCertificado Tipo = tpcDesconhecido;
    QString DERBase64;

    QString Certificadora() const { return FCertificadora; }
    void SetCertificadora(const QString& v) { FCertificadora = v; }
    QString IssuerName() const { return FIssuerName; }
    // A new issuer also sets Certificadora.
    void SetIssuerName(const QString& v);
    QString SubjectName() const { return FSubjectName; }
    // A new subject also sets RazaoSocial and CNPJ.
    void SetSubjectName(const QString& v);

    void Clear();

private:
    QString FCertificadora;
    QString FIssuerName;
    QString FSubjectName;
};

class TListaCertificados {
public:
    TDadosCertificado* New();
    void Add(std::unique_ptr<TDadosCertificado> item);
    TDadosCertificado* GetObject(int index) const { return m_itens.at(static_cast<std::size_t>(index)).get(); }
    void SetObject(int index, std::unique_ptr<TDadosCertificado> item);
    int Count() const { return static_cast<int>(m_itens.size()); }
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TDadosCertificado>> m_itens;
};

// Holder's name and CNPJ (or CPF) of an ICP-Brasil subject ("CN=NAME:NUMBER, ...").
QString RazaoSocialDoSubject(const QString& subject);
QString CNPJDoSubject(const QString& subject);
// Issuing authority of an issuer name ("CN=AC XYZ RFB v5, ..." gives "AC XYZ").
QString CertificadoraDoIssuer(const QString& issuer);

}  // namespace dfe
