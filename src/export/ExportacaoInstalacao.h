#pragma once
// Fills the registries through which the lower layers reach the export: the
// obligation competence behind fCompetenciaeSocial... of the shared eSocial
// routines. The main block calls it once at start-up (tests call it in their
// fixture); calling it again is harmless.
void pInstalarExportacao();
