#pragma once
// The family of the table events (S-1000 to S-1080): every one holds the
// operation (ModoLancamento), ideEvento, ideEmpregador and one info group, and
// writes the same body:
//   ideEvento (with group), ideEmpregador,
//   <info group> <inclusao|alteracao|exclusao>
//     key group; unless exclusion: data group and, for an alteration only,
//     novaValidade when it was read
//   </...> </info group>
// An event of the family adds only its groups and the four hooks below.
#include "esocial/events/base/eSocialEvento.h"

namespace esocial {

class TeSocialEventoTabela : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TModoLancamento ModoLancamento = mlInclusao;
    TIdeEvento ideEvento;
    TIdeEmpregador ideEmpregador;

protected:
    QString InscricaoEmpregador() const override { return ideEmpregador.NrInsc; }
    void GerarCorpo() override;

    // Tag of the info group ("infoEmpregador").
    virtual QString TagInfo() const = 0;
    // The key group (idePeriodo, ideEstab, ...).
    virtual void GerarChave() = 0;
    // The data group (infoCadastro, dadosEstab, ...), written unless excluding.
    virtual void GerarDados() = 0;
    // The new validity when it exists (read at least once), else nullptr.
    virtual const TIdePeriodo* NovaValidade() = 0;

    // The validity of a key group: iniValid, then fimValid when given.
    void GerarValidade(const QString& iniValid, const QString& fimValid);

    // The INI text of a table event: the event section (Id, Sequencial,
    // ModoLancamento "inclusao", "alteracao" or "exclusao", any other value
    // counting as inclusion), ideEvento, ideEmpregador and the key section;
    // unless excluding, the data sections; for an alteration, novaValidade.
    void LerIni(const TLeitorIni& Ini) override;
    virtual void LerIniChave(const TLeitorIni& Ini) = 0;
    virtual void LerIniDados(const TLeitorIni& Ini) = 0;
    // The new validity, made on first use.
    virtual TIdePeriodo& NovaValidadeIni() = 0;
};

}  // namespace esocial
