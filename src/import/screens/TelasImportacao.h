#pragma once
// Registers the import screen (TFrmImportacaoXML) for the main window's
// "Importação XML" command. The main block calls it once at start-up.
void pRegistrarTelasImportacao();
