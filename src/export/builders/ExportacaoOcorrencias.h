#pragma once
// Builders of a worker's occurrences: the notice of dismissal and its
// cancellation (S-2250), the start and end of leaves and vacations (S-2230),
// the termination of the bond (S-2299) and the work-accident report (S-2210).
// Each adds one event per row, in row order, to the component's non-periodic
// container. A row whose payroll fact is gone, or that asks for something
// the event cannot carry, is listed with the worker it concerns and its lot
// is not signed, like a payroll code outside a builder's table.
#include "export/builders/ConstrutorEvento.h"
#include "export/builders/IdentificacaoEvento.h"
#include "export/builders/TabelaCodigos.h"
#include "export/builders/TrabalhadoresLote.h"

#include <memory>
#include <optional>

class TTabFpFunc;
class TTabGrEmpr;

// What the occurrence builders do alike.
class TConstrutorOcorrencia : public TConstrutorEvento {
protected:
    // The worker as the user knows him in the list: "company.employee name".
    static QString fChave(const rExportacao& rDados, const TTabFpFunc& trabalhador);
    // Reads the workers of the lot's rows together: each builder calls it before its first row.
    void pLerTrabalhadores(const TArrExportacao& rDados);
    // Starts the next row's event: takes the row's worker (an all-empty record
    // when he is gone), who names the event in the list.
    const TTabFpFunc* fTrabalhadorDaLinha(const rExportacao& rDados);
    // The employer, environment and, for a rectification, the row's receipt; the employer read.
    template <class Evento>
    const TTabGrEmpr& fIdentificar(Evento& e, const rExportacao& rDados);
    // Lists the event being filled, under its worker, with a field left
    // without value or the reason its row is refused.
    void pListar(const QString& texto) { pCampoSemValor(FEvento, texto, FChave); }
    // The member of E the table gives the stored value; the field is listed
    // (and left alone) when the table has none. Whether it had one.
    template <class E>
    bool pValor(E& destino, const construtores::TabelaCodigos& tabela, int armazenado, const char* campo);

    QString FChave;  // the worker of the event being filled (FEvento)

private:
    T2200DAO FLeitor;
    std::optional<TFolhaLote<T2200Conjunto>> FTrabalhadores;
};

template <class E>
bool TConstrutorOcorrencia::pValor(E& destino, const construtores::TabelaCodigos& tabela, int armazenado,
                                   const char* campo)
{
    if (const std::optional<E> v = construtores::fValor<E>(tabela, armazenado)) {
        destino = *v;
        return true;
    }
    pListar(QString::fromLatin1(campo));
    return false;
}

template <class Evento>
const TTabGrEmpr& TConstrutorOcorrencia::fIdentificar(Evento& e, const rExportacao& rDados)
{
    const TTabGrEmpr& empregador = construtores::fIdentificar(FEmpregadores, e.IdeEmpregador, e.IdeEvento, rDados);
    construtores::pRetificacao(e.IdeEvento, rDados);
    return empregador;
}

// S-2250: operation 0 sends the notice, operation 3 its cancellation (a
// rectification when the row carries the receipt of the notice, otherwise
// an original with the cancellation alone). An alteration row is refused:
// the event has no content for an altered notice.
class TExportacaoTab2250 : public TConstrutorOcorrencia {
public:
    bool fAddDadosTab2250(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2250(QzeSocial1, rDados);
    }
};

// S-2230: the row's TAfas says leave (0) or vacation (any other value), its
// TpEnv the start ("I") or the end ("F").
class TExportacaoTab2230 : public TConstrutorOcorrencia {
public:
    bool fAddDadosTab2230(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2230(QzeSocial1, rDados);
    }
};

// S-2299 from the termination (Filia, Codig, CpRes, TpRes) and its payslips.
class TExportacaoTab2299 : public TConstrutorOcorrencia {
public:
    bool fAddDadosTab2299(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2299(QzeSocial1, rDados);
    }

    // Whether the termination carries the amounts paid: not for the
    // reasons of a succession or transfer of the employer, nor before the
    // company's first competence of the periodic events (nCompeObrigatoria).
    static bool fComVerbasRescisorias(int nMotivo, int nCompetencia, int nCompeObrigatoria);
};

// S-2210 from the accident report of the worker (Filia, Codig) of date DtIni.
class TExportacaoTab2210 : public TConstrutorOcorrencia {
public:
    bool fAddDadosTab2210(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2210(QzeSocial1, rDados);
    }
};
