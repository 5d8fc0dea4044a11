#include "SelectAll.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace shell {

namespace {

// Puts the caret at the start and selects the whole text, so typing replaces the old value.
void selectWholeText(QLineEdit *box)
{
    const int length = int(box->text().size());
    box->setCursorPosition(length);
    box->cursorBackward(true, length);
}

class SelectAllOnFocus : public QObject {
public:
    SelectAllOnFocus(QLineEdit *box, QObject *parent) : QObject(parent), m_box(box) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // A mouse click places the caret after the focus arrives; select once it has.
            QLineEdit *box = m_box;
            selectWholeText(box);
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    selectWholeText(box);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *m_box;
};

}  // namespace

void SelectAllText(QLineEdit *box)
{
    if (box)
        box->installEventFilter(new SelectAllOnFocus(box, box));
}

void SelectAllCombo(QComboBox *box)
{
    if (box && box->lineEdit())
        box->lineEdit()->installEventFilter(new SelectAllOnFocus(box->lineEdit(), box));
}

}  // namespace shell
