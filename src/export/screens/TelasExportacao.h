#pragma once
// Registers the export's screens with the main window's screen registry
// (TRegistroTelas). The main block calls it once at start-up, after the
// foundation's screens.
void pRegistrarTelasExportacao();
