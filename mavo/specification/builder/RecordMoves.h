#pragma once
// The record order moves of the specification window (autosorting off):
// the run of records that share the selected record's bare name trades
// places with the whole neighbouring run inside its section.

// Moves the run of record s up (Index 0) or down (Index 1). Returns the
// index of the record to select again (the moved run's first record after
// a move up, its last after a move down), or 0 when the run stands at the
// edge of its section or s is no record. The window's command then
// rebuilds with bSort true, sNaimForSel the list name of that record, bMove
// and bFillOccu true, so that the new order stands.
int RecordMove(int s, int Index);
