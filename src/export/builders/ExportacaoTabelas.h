#pragma once
// Builders of the table events S-1005 to S-1070: establishments and works,
// pay items and calculation bases, tax allotments, posts, functions, working
// hours, work environments and processes. Each fills one event per row of
// its lot, in row order, from the payroll registration the row names; the
// employer of the row's company identifies every event.
//
// Each builder can be called on its own (a test, the XML import): give it a
// fresh component and the rows read from the work table; database failures
// raise.
#include "export/builders/ConstrutorEvento.h"

namespace esocial {
class TeSocialEventoTabela;
}
class TTabGrEmpr;

// What every table-event builder does alike: the identification of the
// event and of the employer, and the operation of the row.
class TConstrutorTabela : public TConstrutorEvento {
protected:
    // Takes the employer of rDados.Empre from the lot's employers and fills ideEvento, ideEmpregador
    // and ModoLancamento; the employer is returned for the builder's own use.
    const TTabGrEmpr& pIdentificar(esocial::TeSocialEventoTabela& evento, const rExportacao& rDados);
};

class TExportacaoTab1005 : public TConstrutorTabela {
public:
    bool fAddDadosTab1005(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1005(QzeSocial1, rDados);
    }
};

class TExportacaoTab1010 : public TConstrutorTabela {
public:
    bool fAddDadosTab1010(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1010(QzeSocial1, rDados);
    }
};

class TExportacaoTab1020 : public TConstrutorTabela {
public:
    // The allotments of the payroll; the whole lot comes from the work
    // places instead while the work table holds rows made from them in the
    // user's environment.
    bool fAddDadosTab1020(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDadosTab1020_Local(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1020(QzeSocial1, rDados);
    }
};

class TExportacaoTab1030 : public TConstrutorTabela {
public:
    bool fAddDadosTab1030(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1030(QzeSocial1, rDados);
    }
};

class TExportacaoTab1040 : public TConstrutorTabela {
public:
    bool fAddDadosTab1040(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1040(QzeSocial1, rDados);
    }
};

class TExportacaoTab1050 : public TConstrutorTabela {
public:
    bool fAddDadosTab1050(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1050(QzeSocial1, rDados);
    }
};

class TExportacaoTab1060 : public TConstrutorTabela {
public:
    bool fAddDadosTab1060(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1060(QzeSocial1, rDados);
    }
};

class TExportacaoTab1070 : public TConstrutorTabela {
public:
    bool fAddDadosTab1070(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1070(QzeSocial1, rDados);
    }
};
