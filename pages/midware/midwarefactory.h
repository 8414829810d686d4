#pragma once

// The middleware page factory, which the page base's CreatePage calls.

#include <QString>

class FormMidware;
class QWidget;

// A new page of the class that serves the middleware type, constructed with the parent. The first
// row of the factory table whose type equals it exactly decides; any other gets the common page.
FormMidware *MakeMidwarePage(QWidget *parent, const QString &midwareType);
