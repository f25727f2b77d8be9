#pragma once
// The page converter panel ("ZANT Pages Converter"): a range of spreads, each shown
// with its resource icons, captured, turned a quarter turn and placed on a page of
// "TMS PDFm.pdf", which is then opened.

#include <QRectF>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zant::shell {

// The rectangle (in points) a turned spread is placed in, by the alignment item;
// an empty rectangle for no item.
QRectF converterRect(int item);
// The page pairs a range of textbook pages converts: first = p1 div 2 + 1, last = p2 div 2.
std::pair<int, int> converterPairs(int p1, int p2);
// The message shown when no program opened the written document: where it lies.
QString writtenMessage(const QString &file);
// The message shown when the picture of a page pair did not arrive within the bound.
QString notDrawnMessage(int spread);

class PageConverterPanel : public QWidget {
    Q_OBJECT
public:
    explicit PageConverterPanel(QWidget *parent = nullptr);

    QLabel *Label17, *Label18;
    QPushButton *Button28, *Button34;
    QProgressBar *ProgressBar;
    QRadioButton *RG1Items[3];
    QButtonGroup *RG1;
    QSpinBox *SpinBox1, *SpinBox2;

    // What the main window provides: the page count, showing a spread (with its icons),
    // the picture of the page view, the page pair shown, the fit.
    std::function<int()> pageCount;
    std::function<void(int)> showSpread;
    std::function<QImage()> capture;
    // True once the page view shows its picture rendered at the view's size (not another
    // size scaled); each spread is captured only then, waiting at most kPictureWaitMs.
    std::function<bool()> pictureReady;
    static constexpr int kPictureWaitMs = 60000;
    std::function<int()> pgSel;
    std::function<void()> fit;
    // Turns off (false) and on again (true) whatever in the main window changes the
    // spread shown, while an export runs: a spread turned meanwhile would be captured
    // in place of the one the page names.
    std::function<void(bool)> navigationEnabled;

    // "ZANT Pages to PDF A4": shows the panel with the whole textbook as range.
    void MenuItem100Click();
    void Button28Click() { hide(); }
    // "Convert To PDF": writes "TMS PDFm.pdf" in the current folder and opens it; when
    // nothing opens it, a message says where it was written. While it runs, the button
    // and the spread navigation are off, and a second start is refused.
    void Button34Click();

private:
    void setFrameStyle();
    bool waitForPicture();
    void exportRange();

    bool m_exporting = false;
};

} // namespace zant::shell
