/*
 * Gives the German names of a register and a quality; anything other than Bezug names Einspeisung.
 */
#include "loadcurve/interval.h"

const char* LoadRegisterName(LoadRegister reg) {
  return reg == LoadRegister::Bezug ? "Bezug" : "Einspeisung";
}

const char* LoadQualityName(LoadQuality quality) {
  switch (quality) {
    case LoadQuality::Gemessen:
      return "gemessen";
    case LoadQuality::Ersatzwert:
      return "Ersatzwert";
    case LoadQuality::Fehlt:
      break;
  }
  return "fehlt";
}
