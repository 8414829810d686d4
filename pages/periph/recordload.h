#pragma once

// The loading steps shared by the pages whose values follow the main clock: stored values go in
// first, then the rows are reported to the page except those the page derives itself, so that a
// threshold or period stored without its frequency is not recomputed away before it is read.

#include <QSet>
#include <QString>

class FormBase;
struct PageConfig;

// Puts every non-empty stored value into its row's value column; reports nothing.
void LoadStoredValues(FormBase &page, const PageConfig &record);

// Reports every row with its value text to OnParamChanged, in tree order, except the rows named in skip.
void ReportRowsExcept(FormBase &page, const QSet<QString> &skip);

// Reports the rows of those names, in tree order, as an edit of each would.
void ReportRowsNamed(FormBase &page, const QSet<QString> &names);
