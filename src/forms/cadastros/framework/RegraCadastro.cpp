#include "forms/cadastros/framework/RegraCadastro.h"

#include "forms/cadastros/framework/TelaCadastro.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/db/Query.h"

#include <QPlainTextEdit>

namespace forms {

TRegraCadastro fRegraObrigatorio(const QString& cCampo, const QString& cMensagem)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo, cMensagem](TTelaCadastro& tela) {
                return !tela.fTexto(cCampo).trimmed().isEmpty() || tela.fFalhar(cCampo, cMensagem);
            }};
}

TRegraCadastro fRegraData(const QString& cCampo, const QString& cMensagem)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo, cMensagem](TTelaCadastro& tela) {
                const QString texto = tela.fTexto(cCampo).trimmed();
                return texto.isEmpty() || fDataValida(texto) || tela.fFalhar(cCampo, cMensagem);
            }};
}

TRegraCadastro fRegraCodigoUni(const TCodigoUni& codigo)
{
    return {codigo.cCampo, TEscopo::SenderOuTodas, [codigo](TTelaCadastro& tela) {
                auto* memo = tela.findChild<QPlainTextEdit*>(codigo.cMemo);
                auto* memo2 = codigo.cMemo2.isEmpty() ? nullptr : tela.findChild<QPlainTextEdit*>(codigo.cMemo2);
                const QString texto = tela.fTexto(codigo.cCampo).trimmed();
                const bool branco = codigo.bInteiro ? fSomenteNumeros(texto).toLongLong() <= 0 : texto.isEmpty();
                if (branco && !codigo.bBrancoLimpaMemo)
                    return true;
                for (QPlainTextEdit* m : {memo, memo2})
                    if (m)
                        m->clear();
                if (branco)
                    return true;
                // The code is bound as a parameter of the procedure.
                const QVariant argumento = codigo.bInteiro ? QVariant(fSomenteNumeros(texto).toInt()) : QVariant(texto);
                if (!fAbrirProcedure(codigo.cProcedure, {argumento}))
                    return tela.fFalhar(codigo.cCampo, codigo.cMensagem);
                if (memo)
                    memo->setPlainText(QLatin1Char(' ') + Dm->IdsKorven.field(codigo.cColunaDescricao).asString().trimmed());
                if (memo2)
                    memo2->setPlainText(Dm->IdsKorven.field(codigo.cColunaDescricao2).asString().trimmed());
                return true;
            }};
}

TRegraCadastro fRegraCpf(const QString& cCampo, const QString& cMensagem)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo, cMensagem](TTelaCadastro& tela) {
                const QString digitos = fSomenteNumeros(tela.fTexto(cCampo));
                return digitos.isEmpty() || fValidarCPF(digitos, true) || tela.fFalhar(cCampo, cMensagem);
            }};
}

TRegraCadastro fRegraCnpj(const QString& cCampo, const QString& cMensagem)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo, cMensagem](TTelaCadastro& tela) {
                const QString digitos = fSomenteNumeros(tela.fTexto(cCampo));
                return digitos.isEmpty() || fValidarCNPJ(digitos, true) || tela.fFalhar(cCampo, cMensagem);
            }};
}

}  // namespace forms
