#pragma once
// Registers the registration screens with the main window (by class name) and
// their corrections with the analyser (by analysis code). The main block calls
// it once at start-up.
void pRegistrarTelasCadastros();
