#pragma once
// TFOrdCuvPropCreator: the word-order creator. The teacher types the quiz file line by
// line into Memo3 (statement first, then one sentence per line) and saves it.

#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFOrdCuvPropCreator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    explicit TFOrdCuvPropCreator(QWidget *parent = nullptr);

    QLineEdit *pathBox() override { return Edit300; }
    void pathBoxDoubleClicked(QObject *sender) override;
    // The memo's lines as the file holds them.
    std::optional<SavedForm> savedForm() override;

    // Path of the file last opened with "Încărcare Test".
    QString fprops;
    // Declared for the openers; the window itself does not use them.
    QString ffile, props, DirMyResOCP, ApInDir;

    // The template of Memo3 at creation.
    static QStringList designLines();
    // "Reset": the template and the three lines on special characters.
    static QStringList resetLines();
    // "Exemplu: 4 proverbe despre carte.".
    static QStringList exampleLines();

    QStringList memoLines() const;

    void Button4Click(); // Încărcare Test
    void Button3Click(); // Save As
    void Button8Click(); // Save ZANT
    void Button7Click(); // Help
    void Button6Click(); // Reset
    void Button9Click(); // Exemplu

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setMemoLines(const QStringList &lines);
    void loadFile(const QString &path);
    void writeFile(const QString &path);

    QWidget *ToolBar1;
    QLabel *Image2;
    QPushButton *Button4, *Button3, *Button8, *Button7, *Button6, *Button9;
    QLabel *Label1;
    QPlainTextEdit *Memo3;
    QLineEdit *Edit300;
};

extern QPointer<TFOrdCuvPropCreator> FOrdCuvPropCreator;
