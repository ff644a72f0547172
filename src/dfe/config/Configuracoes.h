#pragma once
// Settings of a document-family component (TQzDFe): general, web services,
// certificate and file settings. Every certificate, proxy, time-out, TLS and
// library value is passed on to the owner component's signing facade as it is
// set. A family derives TConfiguracoes and overrides the factories of the parts
// it extends (the parts are made on first use, so overrides take effect).
#include "dfe/ssl/SSLTypes.h"
#include "dfe/ssl/SenhaProtegida.h"
#include "dfe/util/Conversao.h"
#include "platform/TDateTime.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace dfe {

class TConfiguracoes;
class TDFeSSL;
class TQzDFe;

class TGeralConf {
public:
    explicit TGeralConf(TConfiguracoes& AOwner) : FConfiguracoes(AOwner) {}
    virtual ~TGeralConf() = default;

    bool IdentarXML = false;
    TpcnTipoEmissao FormaEmissao = teNormal;
    int FormaEmissaoCodigo() const { return static_cast<int>(FormaEmissao) + 1; }
    bool Salvar = true;
    bool ExibirErroSchema = true;
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool ValidarDigest = true;

    // Alert template; reads as the default when empty or without any placeholder.
    QString FormatoAlerta() const;
    void SetFormatoAlerta(const QString& AValue) { FFormatoAlerta = AValue; }
    static QString FormatoAlertaPadrao();

    // One value for the three library choices.
    TSSLLib SSLLib() const { return FSSLLib; }
    void SetSSLLib(TSSLLib AValue);
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib AValue);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib AValue);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib AValue);

protected:
    TConfiguracoes& FConfiguracoes;

private:
    void recalcularSSLLib();

    QString FFormatoAlerta = FormatoAlertaPadrao();
    TSSLLib FSSLLib = libNone;
    TSSLCryptLib FSSLCryptLib = cryNone;
    TSSLHttpLib FSSLHttpLib = httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = xsNone;
    bool FRecalcularSSLLib = true;
};

class TWebServicesConf {
public:
    explicit TWebServicesConf(TConfiguracoes& AOwner) : FConfiguracoes(AOwner) {}
    virtual ~TWebServicesConf() = default;

    QString ResourceName = QStringLiteral("QzServicos");
    bool Visualizar = false;
    TpcnTipoAmbiente Ambiente = taHomologacao;
    int AmbienteCodigo() const { return Ambiente == taProducao ? 1 : 2; }
    unsigned AguardarConsultaRet = 0;
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;
    QStringList Params;
    QString QuebradeLinha = QStringLiteral("|");

    // Only one of the 27 state abbreviations (upper case) is accepted.
    QString UF() const { return FUF; }
    void SetUF(const QString& AValue);
    int UFCodigo() const { return FUFCodigo; }

    int Tentativas() const { return FTentativas; }
    void SetTentativas(int AValue) { FTentativas = AValue < 1 ? 5 : AValue; }
    unsigned IntervaloTentativas() const { return FIntervaloTentativas; }
    void SetIntervaloTentativas(unsigned AValue) { FIntervaloTentativas = AValue < 1000 ? 1000 : AValue; }

    // Copied to the facade when changed.
    TSSLType SSLType() const { return FSSLType; }
    void SetSSLType(TSSLType AValue);
    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int AValue);
    bool TimeOutPorThread() const { return FTimeOutPorThread; }
    void SetTimeOutPorThread(bool AValue);
    QString ProxyHost() const { return FProxyHost; }
    void SetProxyHost(const QString& AValue);
    QString ProxyPort() const { return FProxyPort; }
    void SetProxyPort(const QString& AValue);
    QString ProxyUser() const { return FProxyUser; }
    void SetProxyUser(const QString& AValue);
    QString ProxyPass() const { return FProxyPass.Valor(); }
    void SetProxyPass(const QString& AValue);

    // Text of the endpoint file Arquivos.IniServicos (empty when missing) and
    // of the built-in table named ResourceName.
    virtual QString TextoArquivoServicos() const;
    virtual QString TextoRecursoServicos() const;
    // Fills Params from the file when it exists and is not empty, else from the built-in table.
    virtual void LerParams();

protected:
    TConfiguracoes& FConfiguracoes;

private:
    QString FUF = QStringLiteral("SP");
    int FUFCodigo = 35;
    int FTentativas = 5;
    unsigned FIntervaloTentativas = 1000;
    TSSLType FSSLType = LT_all;
    int FTimeOut = 5000;
    bool FTimeOutPorThread = false;
    QString FProxyHost;
    QString FProxyPort;
    QString FProxyUser;
    SenhaProtegida FProxyPass;
};

class TCertificadosConf {
public:
    explicit TCertificadosConf(TConfiguracoes& AOwner) : FConfiguracoes(AOwner) {}
    virtual ~TCertificadosConf() = default;

    bool VerificarValidade = true;

    QString ArquivoPFX() const { return FArquivoPFX; }
    void SetArquivoPFX(const QString& AValue);
    QByteArray DadosPFX() const { return FDadosPFX; }
    void SetDadosPFX(const QByteArray& AValue);
    QString NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const QString& AValue);
    QString Senha() const { return FSenha.Valor(); }
    void SetSenha(const QString& AValue);

protected:
    TConfiguracoes& FConfiguracoes;

private:
    QString FArquivoPFX;
    QByteArray FDadosPFX;
    QString FNumeroSerie;
    SenhaProtegida FSenha;
};

enum TTagOrdenacaoPath : int { opNenhum, opCNPJ, opModelo, opData, opLiteral };
// "(nenhum)", "CNPJ", "Modelo", "Data", "Literal".
QString DescricaoDe(TTagOrdenacaoPath v);

class TArquivosConf {
public:
    explicit TArquivosConf(TConfiguracoes& AOwner) : FConfiguracoes(AOwner) {}
    virtual ~TArquivosConf() = default;

    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    QList<TTagOrdenacaoPath> OrdenacaoPath;

    // Folder of saved documents: the base folder's "docs" when empty; "/"-ended.
    QString PathSalvar();
    void SetPathSalvar(const QString& AValue) { FPathSalvar = AValue; }
    // Schema folder: the base folder's "Schemas" when empty; "/"-ended.
    QString PathSchemas();
    void SetPathSchemas(const QString& AValue) { FPathSchemas = AValue; }
    // Endpoint file: base folder + WebServices.ResourceName + ".ini" when empty.
    QString IniServicos();
    void SetIniServicos(const QString& AValue) { FIniServicos = AValue; }

    bool SepararPorMes() const { return FSepararPorMes; }
    void SetSepararPorMes(bool AValue);  // off also turns SepararPorDia off
    bool SepararPorDia() const { return FSepararPorDia; }
    void SetSepararPorDia(bool AValue);  // on also turns SepararPorMes on

    // The folder for a document (created): APath or PathSalvar, then the
    // levels of OrdenacaoPath (filled once from the switches).
    virtual QString GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ = QString(),
                            TDateTime Data = TDateTime(), const QString& ModeloDescr = QString());

protected:
    TConfiguracoes& FConfiguracoes;

private:
    QString FPathSalvar;
    QString FPathSchemas;
    QString FIniServicos;
    bool FSepararPorMes = false;
    bool FSepararPorDia = false;
};

class TConfiguracoes : public QObject {
public:
    // The owner must be a document component (or nothing): otherwise
    // EQzDFeException "Owner de TConfiguracoes deve ser do tipo TQzDFe".
    explicit TConfiguracoes(QObject* AOwner = nullptr);
    ~TConfiguracoes() override;

    TGeralConf& Geral();
    TWebServicesConf& WebServices();
    TCertificadosConf& Certificados();
    TArquivosConf& Arquivos();
    QString SessaoIni;

    // The owner component (nothing when the settings stand alone).
    TQzDFe* Owner() const { return FOwner; }
    // The owner's facade, nothing without owner.
    TDFeSSL* SSLDoOwner() const;

protected:
    virtual std::unique_ptr<TGeralConf> FabricarGeralConf();
    virtual std::unique_ptr<TWebServicesConf> FabricarWebServicesConf();
    virtual std::unique_ptr<TCertificadosConf> FabricarCertificadosConf();
    virtual std::unique_ptr<TArquivosConf> FabricarArquivosConf();

private:
    TQzDFe* FOwner = nullptr;
    std::unique_ptr<TGeralConf> FGeral;
    std::unique_ptr<TWebServicesConf> FWebServices;
    std::unique_ptr<TCertificadosConf> FCertificados;
    std::unique_ptr<TArquivosConf> FArquivos;
};

}  // namespace dfe
