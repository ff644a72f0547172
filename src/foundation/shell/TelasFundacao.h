#pragma once
// The foundation's screens in the screen registry.

// Registers the competence dialog, the colour scheme, the parameters, the
// users and the address-type screens.
void pRegistrarTelasFundacao();
