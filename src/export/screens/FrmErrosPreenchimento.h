#pragma once
// "Erros de preenchimento": the list of fields left outside their
// enumerations, read-only, with "Selecionar tudo" (also Ctrl+A) and "Salvar
// arquivo", which writes the list to "Lista_de_Erros.txt" in the folder of
// the file the user picks. Shown modally by the export engine when the
// filling validation finds something.
#include <QDialog>
#include <QString>

class QAction;
class QMenu;
class QPlainTextEdit;

class TFrmErrosPreenchimento : public QDialog {
public:
    // Shows the text in the dialog, modally; returns when it is closed.
    static void pExibirErros(const QString& cTexto, QWidget* AOwner = nullptr);
    // The dialog while it is open (nullptr otherwise) and the text it shows.
    static TFrmErrosPreenchimento* instancia();
    static QString textoExibido();

    explicit TFrmErrosPreenchimento(QWidget* AOwner = nullptr);
    ~TFrmErrosPreenchimento() override;

    // "Salvar arquivo": asks for a file, then saves next to it.
    void pSalvarArquivo();
    // Writes the memo's lines to "Lista_de_Erros.txt" in the folder of
    // cArquivoEscolhido (the chosen name itself is not used) and shows
    // "Arquivo salvo com sucesso !"; a file that cannot be written shows the
    // reason instead. True when written.
    bool pSalvarArquivo(const QString& cArquivoEscolhido);
    // The file the list is written to for a chosen file.
    static QString fArquivoLista(const QString& cArquivoEscolhido);

    QPlainTextEdit* MmErros;
    QMenu* PpmErros;
    QAction* AcSelecionarTudo;
    QAction* AcSalvarArquivo;
};
