#pragma once

// The peripheral page factory, which the page base's CreatePage calls.

#include <QString>

class FormPeriph;
class QWidget;

// A new page of the class that serves the peripheral kind, constructed with the parent. The first
// row of the factory table whose kind equals it exactly decides; any other gets the common page.
FormPeriph *MakePeriphPage(QWidget *parent, const QString &periphType);
