#pragma once
// TFTestSCCCreator: the column-sorting creator. The statement, the number of columns
// (0 to 9) and per column a header box and ten item boxes; saving encodes the boxes
// ("Codificare") into the ".sccx" document.

#include "quizzes/text/columnsort/columnsortformat.h"
#include "quizzes/text/common/textcreator.h"

#include <QPointer>
#include <array>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

class TFTestSCCCreator : public zant::textquiz::TextQuizCreator {
    Q_OBJECT
public:
    explicit TFTestSCCCreator(QWidget *parent = nullptr);

    void pathBoxDoubleClicked(QObject *sender) override; // Edit1DblClick

    void buildDocument() override; // Codificare
    void Button1Click(); // OK
    void Button3Click() { buildDocument(); } // Codificare
    void Button4Click(); // IncarcareTest
    void Button5Click(); // Help
    void Button6Click(); // Save ZANT
    void Button7Click(); // Save AS
    void OnDblClick(zant::RichEditor *editor);

    int nqs() const { return m_nqs; }
    int columnCount() const { return int(Q.size()); }
    zant::RichEditor *header(int c) const { return Q[size_t(c)]; }
    zant::RichEditor *itemBox(int c, int i) const { return R[size_t(c)][size_t(i)]; }
    zant::RichEditor *statement() const { return RichEdit3; }
    zant::kit::FormatToolBar *formatBar() const { return FormatTB; }

protected:
    void resizeEvent(QResizeEvent *event) override;

protected:
    // The quiz from copies of the boxes, tidied as a save tidies them.
    void buildQuiz(zant::RichQuizDocument &doc) override;

private:
    // The columns of the boxes themselves.
    std::vector<zant::columnsort::ColumnRef> columns() const;
    // The quiz from copies of the boxes, tidied first when trim.
    void writeQuiz(zant::RichQuizDocument &doc, bool trim) const;
    enum class Build { Defaults, LoadedByPathBox, LoadedByDialog };
    void freeColumns();
    zant::RichEditor *newBox(Build how);
    void buildDefaultColumns();
    void loadFile(const QString &path, Build how);
    void fitContent();

    QWidget *Format;
    zant::kit::FormatToolBar *FormatTB;
    QLabel *Label1;
    QSpinBox *SpinBox1;
    QPushButton *Button1, *Button7, *Button4, *Button6, *Button3, *Button5;
    QScrollArea *ScrollBox1;
    QWidget *ScrollContent;
    zant::RichEditor *RichEdit3;
    std::vector<zant::RichEditor *> Q;
    std::vector<std::array<zant::RichEditor *, 11>> R;
    int m_nqs = 0;
};

extern QPointer<TFTestSCCCreator> FTestSCCCreator;
