#pragma once
// The window that stands in for a kind that is not built yet. It takes both
// protocols, so the openers and menus work the same before and after the kind lands.

#include "protocols.h"

#include <QLineEdit>
#include <QWidget>

namespace zant::kit {

class PlaceholderWindow : public QWidget, public QuizPlayer, public QuizCreator {
    Q_OBJECT
public:
    PlaceholderWindow(const QString &windowClass, const QString &pathBoxName, QWidget *parent = nullptr);

    void loadClicked(QObject *sender) override;
    QLineEdit *pathBox() override { return m_pathBox; }
    void pathBoxDoubleClicked(QObject *sender) override;

    // What the protocols did, for tests.
    int loadCount = 0;
    QObject *lastSender = nullptr;

private:
    QLineEdit *m_pathBox;
};

} // namespace zant::kit
