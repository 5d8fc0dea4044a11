#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QComboBox;
class QShortcut;
class QWidget;

namespace endocrine {

// Enter runs a page's default button and Esc its cancel button, except while one of the page's
// drop-down lists is open: the open list then takes its own Enter (choose) and Esc (close the
// list), and nothing is previewed or closed behind the user's back.
class PageKeys : public QObject {
    Q_OBJECT
public:
    PageKeys(QWidget *page, QAbstractButton *defaultButton, QAbstractButton *cancelButton,
             const QList<QComboBox *> &lists);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPageKeysEnabled(bool enabled);

    QList<QShortcut *> m_shortcuts;
    int m_openLists = 0;
};

}  // namespace endocrine
