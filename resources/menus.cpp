/*
 * Builds the chart's context menu once as a tree of MenuItem values and hands out a reference to
 * it, with the twelve month commands taken from resource.h.
 */
#include "resources/menus.h"

#include "resources/resource.h"

const MenuItem& ChartContextMenu() {
  // Built on the first call and kept for the program's run, so the returned reference stays valid.
  // The root and "Daten löschen" have id 0 and act only as popups. Their twelve children are
  // commands in month order, from ID_DELETE_JANUARY to ID_DELETE_DECEMBER, and skip 32787.
  static const MenuItem menu = {0,
                                "",
                                {{0,
                                  "Daten löschen",
                                  {{ID_DELETE_JANUARY, "Januar", {}},
                                   {ID_DELETE_FEBRUARY, "Februar", {}},
                                   {ID_DELETE_MARCH, "März", {}},
                                   {ID_DELETE_APRIL, "April", {}},
                                   {ID_DELETE_MAY, "Mai", {}},
                                   {ID_DELETE_JUNE, "Juni", {}},
                                   {ID_DELETE_JULY, "Juli", {}},
                                   {ID_DELETE_AUGUST, "August", {}},
                                   {ID_DELETE_SEPTEMBER, "September", {}},
                                   {ID_DELETE_OCTOBER, "Oktober", {}},
                                   {ID_DELETE_NOVEMBER, "November", {}},
                                   {ID_DELETE_DECEMBER, "Dezember", {}}}}}};
  return menu;
}
