// The date picker's buttons and title in the ten languages, as the desktops of those languages word them.
#include "apps/qmcal/DialogTexts.h"

#include <array>
#include <cstddef>

namespace qm::qmcal {

namespace {

constexpr std::array<DialogTexts, 10> Texts = {{
    {"OK", "Cancel", "Pick a date"},
    {"Aceptar", "Cancelar", "Elija una fecha"},
    {"Valider", "Annuler", "Choisissez une date"},
    {"OK", "Abbrechen", "Datum wählen"},
    {"OK", "Avbryt", "Välj ett datum"},
    {"OK", "Avbryt", "Velg en dato"},
    {"OK", "Annuller", "Vælg en dato"},
    {"OK", "Annuleren", "Kies een datum"},
    {"OK", "Annulla", "Scegli una data"},
    {"OK", "Cancelar", "Escolha uma data"},
}};

}  // namespace

const DialogTexts& DialogTextsFor(int32_t language) {
  if (language < 0 || language >= static_cast<int32_t>(Texts.size())) return Texts[0];
  return Texts[static_cast<size_t>(language)];
}

}  // namespace qm::qmcal
