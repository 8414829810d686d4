#pragma once

// The pin page that a page lives on: the nearest FormGPIO among its parents. Pages that read
// other pages or the pin records (TMP link, GPIO table, platform signal mapping) find it so,
// without a global; a page shown on its own has none.

class FormGPIO;
class QObject;

FormGPIO *PinPageOf(const QObject *object);
