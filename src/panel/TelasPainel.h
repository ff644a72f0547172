#pragma once
// Registers the control panel with the main window: its screen
// (TFrmPainelControle) in the screen registry, the waiting-rows check behind
// the control-panel button's timers and the batch change behind "Alterar em
// lote". The main block calls it once at start-up, after the export's screens.
void pRegistrarTelasPainel();
