// The export's walks over stored answers and lots: the event's part of a
// stored result, the identities of a lot's events, the details dialog's
// occurrence lines and the text readers of the answer codes.
#include "FuzzEntrada.h"
#include "export/engine/RetornoEventoLote.h"
#include "export/screens/DetalhesDadosDAO.h"
#include "export/worktables/RespostaXml.h"
#include "foundation/routines/XmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = bytesDe(data, size);
    const QString texto = QString::fromUtf8(bytes);
    const QString id = QStringLiteral("ID1112223330000002018080110111200002");
    fRetornoEventoLote(bytes, id);
    fIdentificacoesEventosLote(bytes);
    TDetalhesDadosDAO::fLinhasOcorrencias(TDetalhesDadosDAO::fTrechoDoEvento(texto, id));
    fLerCdResposta(texto);
    fDataHoraResposta(fLerTagXML(QStringLiteral("dhRecepcao"), texto));
    fFormatarXML(texto);
    return 0;
}
