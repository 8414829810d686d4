#pragma once

// Pages that share hardware with another instance reach it through the pin page that owns them.

#include <QString>

class FormPeriph;

// The page of the same kind as page whose index text is index, on the pin page that owns page;
// null when page has no pin page or the pin page no such page.
FormPeriph *FindSiblingPage(const FormPeriph &page, const QString &index);
