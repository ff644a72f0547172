#pragma once
// The registry's vocabulary: the operation and environment codes it writes
// into the work tables' Opera_ and Ambie_ columns, the event tables it knows,
// the screens that hand it data, and their text forms. The ordinals are what
// is stored and compared.
#include "foundation/records/ExportStatus.h"

#include <QList>
#include <QString>
#include <initializer_list>
#include <optional>

namespace panel {

enum class TPcSistema { sisEsocial = 0, sisReinf = 1 };
enum class TPcOperacao { opInserir = 0, opAlterar = 1, opExcluir = 2, opCancelar = 3 };
enum class TTpAmbiente { tpOficial = 0, tpHomologacao = 1 };
// The event tables of the registry; the digits of a value's name give its
// work table (TabFp + digits) and the suffix of its columns.
enum class TEsocialTabelas {
    S1000, S1005, S1010, S1020, S1030, S1040, S1050, S1070, S1200, S1210, S1299,
    S2190, S2200, S2205, S2206, S2230, S2250, S2299, S2300, S2306, S2399
};
enum class TTelasSistemaFolha {
    tlEmpresa = 0, tlLocaisDeTrabalho = 1, tlParametrosHorarios = 2, tlFuncionario = 3, tlAfastamento = 4, tlCalculo = 5
};

using TArrEsocialTabelas = QList<TEsocialTabelas>;

enum class TOpcaoTabelaStr { toComHifen, toSomenteNumeros };

// Every table, in ordinal order.
const TArrEsocialTabelas& fTodasTabelas();

TArrEsocialTabelas TabelasToArray(std::initializer_list<TEsocialTabelas> tabelas);
// "S1010"; with toComHifen "S-1010"; with toSomenteNumeros "1010".
QString EsocialTabelasToStr(TEsocialTabelas tabela);
QString EsocialTabelasToStr(TEsocialTabelas tabela, std::initializer_list<TOpcaoTabelaStr> opcoes);
// The event number of the table (1010 for S1010).
int fNumeroTabela(TEsocialTabelas tabela);
// The value whose name equals the text ("S1010"); none for any other text ("S-1010").
std::optional<TEsocialTabelas> StrToEsocialTabelas(const QString& texto);

// "Oficial" / "Homologação"; upper case keeps the accents ("HOMOLOGAÇÃO").
QString TpAmbienteToStr(TTpAmbiente ambiente, bool bMaiusculo);
// "Inserir", "Alterar", "Excluir", "Cancelar"; upper case with the flag.
QString PcOperacaoToStr(TPcOperacao operacao, bool bMaiusculo);

int TpAmbienteToInt(TTpAmbiente ambiente);
int PcOperacaoToInt(TPcOperacao operacao);
int StatusExportacaoToInt(TStatusExportacao status);
// 0 production, 1 restricted production; std::invalid_argument for anything else.
TTpAmbiente IntToTpAmbiente(int nAmbiente);

}  // namespace panel
