#pragma once

// The pieces both calculator pages are built from: the yellow comment and formula labels, the
// number boxes, and how a refused calculation is shown.

#include "Calculation.h"

#include <QString>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace calculators::PageParts {

// The page's grey, the comment labels' yellow, the name and interpretation labels' white.
QString pageStyle(const QString &pageName);

// A centred, bordered, word-wrapped label on yellow: a calculator's comment or formula.
QLabel *commentLabel(const QString &name, const QString &text, QWidget *parent);
// A caption or units label beside a box.
QLabel *captionLabel(const QString &name, const QString &text, QWidget *parent);
// A box for a number: control characters refused, the whole text selected on entry.
QLineEdit *numberBox(const QString &name, QWidget *parent);
QPushButton *button(const QString &name, const QString &text, QWidget *parent);
// The frame of tab `index` ("Frame1_0" …) with its caption.
QGroupBox *frame(int index, const QString &caption);
// A test's Calculate and Print buttons, at the right.
QHBoxLayout *buttonRow(QPushButton *calculate, QPushButton *print);

// An interpretation or formula as a label shows it: each CR LF one line break.
QString onScreen(const QString &text);

// A refused or failed calculation: its message in a critical box titled "Message from Vorlan",
// then the focus to the box it names, if any.
void showRefusal(QWidget *page, const Calculation &calculation);

// Closes the page: inside the main window the page lives in a sub-window, closed with it.
void closePage(QWidget *page);

}  // namespace calculators::PageParts
