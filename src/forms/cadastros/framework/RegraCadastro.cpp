#include "forms/cadastros/framework/RegraCadastro.h"

#include "forms/cadastros/framework/TelaCadastro.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/DbRoutines.h"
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
                const QString texto = tela.fTexto(codigo.cCampo).trimmed();
                if (texto.isEmpty()) {
                    if (memo && codigo.bBrancoLimpaMemo)
                        memo->clear();
                    return true;
                }
                if (memo)
                    memo->clear();
                // The code is bound as a parameter of the procedure.
                if (!fAbrirProcedure(codigo.cProcedure, {texto}))
                    return tela.fFalhar(codigo.cCampo, codigo.cMensagem);
                if (memo)
                    memo->setPlainText(QLatin1Char(' ') + Dm->IdsKorven.field(codigo.cColunaDescricao).asString().trimmed());
                return true;
            }};
}

}  // namespace forms
