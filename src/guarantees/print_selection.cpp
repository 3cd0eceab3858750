/*
 * Turns the description of a print selection into settings for the shared list print window. Each
 * button becomes an action that passes the filter of the entered criteria to the print grid.
 */
#include "guarantees/print_selection.h"

#include "guarantees/print_grid.h"

ListPrintSettings printSelectionSettings(const PrintSelection &selection)
{
    ListPrintSettings s{
        .objectName = selection.objectName, .title = selection.title, .criteria = selection.criteria, .actions = {}};
    s.searchGrid = false;
    s.ticks = false;
    s.tickAll = false;
    s.panelTitle = selection.group;
    for (const auto &[name, caption] : selection.buttons) {
        // The marker is captured by value, since the action may outlive `selection`.
        s.actions.append({.button = name,
                          .caption = caption,
                          .print =
                              [marker = selection.marker](const ReportJob &, const Criteria &search, QWidget *) {
                                  openPrintGrid(marker, search.filter);
                                  return true;
                              },
                          .closesWindow = true});
    }
    return s;
}
