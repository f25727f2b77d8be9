/*
 * Builds a bare window with a label and a read-only path box, and answers both protocols by
 * counting the call and keeping its sender.
 */
#include "placeholder.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zant::kit {

PlaceholderWindow::PlaceholderWindow(const QString &windowClass, const QString &pathBoxName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(windowClass);
    setWindowTitle(windowClass);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("This window (%1) is not built yet.").arg(windowClass), this);
    label->setObjectName(QStringLiteral("PlaceholderLabel"));
    label->setWordWrap(true);
    layout->addWidget(label);
    m_pathBox = new QLineEdit(this);
    m_pathBox->setObjectName(pathBoxName.isEmpty() ? QStringLiteral("Edit1") : pathBoxName);
    m_pathBox->setReadOnly(true);
    layout->addWidget(m_pathBox);
    resize(420, 120);
}

void PlaceholderWindow::loadClicked(QObject *sender)
{
    ++loadCount;
    lastSender = sender;
    // Only the player step copies ffile here; for a creator the opener fills the path box before
    // it runs the double-click handler.
    m_pathBox->setText(ffile);
}

void PlaceholderWindow::pathBoxDoubleClicked(QObject *sender)
{
    ++loadCount;
    lastSender = sender;
}

} // namespace zant::kit
