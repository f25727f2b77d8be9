#pragma once
// The formula-input field: MathLive's math-field in a web view, loaded from the
// data folder (nothing from the network). The formula is edited as it looks, by
// the keyboard or by the virtual keyboards (numeric, Roman, Greek, functions,
// symbols, LaTeX), which show only on request. The program keeps the formula's
// LaTeX: setMath before the page is ready is applied once it is. The web view
// and its page are made when the field is first shown, not with the window.

#include <QWidget>

class QWebChannel;
class QWebEngineView;

namespace zant::mathinput {

class MathFieldBridge;

class MathFieldView : public QWidget {
    Q_OBJECT
public:
    explicit MathFieldView(QWidget *parent = nullptr);
    ~MathFieldView() override;

    // The formula (LaTeX) as the field holds it.
    QString Math() const { return m_math; }
    void setMath(const QString &latex);

    // Shows or hides the virtual keyboards (the field's own keyboard button too).
    void setKeyboardVisible(bool visible);

    // The scale the whole field is drawn at (web view zoom).
    double scale() const { return m_scale; }
    void setScale(double scale);
    static constexpr double kMinScale = 0.25;
    static constexpr double kMaxScale = 5.0;

    // The reasons MathLive gives for a formula it cannot read ('' when none).
    QString errorText() const { return m_errors; }

    // True once the page runs and holds the formula.
    bool isReady() const { return m_ready; }
    // The web view (null until the field is first shown).
    QWebEngineView *view() const { return m_view; }

Q_SIGNALS:
    // The page is loaded and holds the formula.
    void ready();
    // The user changed the formula (every key).
    void edited();
    // The user committed the formula (Enter, or leaving the field after a change).
    void changed();
    // errorText is up to date with the formula (after an edit or a setMath).
    void validated();

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class MathFieldBridge;
    void makeView();
    void pageReady();
    void pageInput(const QString &latex, const QString &errors);
    void pageChange(const QString &latex);
    void pushMath();

    QWebEngineView *m_view = nullptr;
    MathFieldBridge *m_bridge = nullptr;
    QWebChannel *m_channel = nullptr;
    QString m_math;
    QString m_errors;
    double m_scale = 1.0;
    bool m_ready = false;
    bool m_keyboardWanted = false;
};

// What the page calls (through the web channel object "bridge").
class MathFieldBridge : public QObject {
    Q_OBJECT
public:
    explicit MathFieldBridge(MathFieldView *view) : QObject(view), m_view(view) {}
    Q_INVOKABLE void ready() { m_view->pageReady(); }
    Q_INVOKABLE void input(const QString &latex, const QString &errors) { m_view->pageInput(latex, errors); }
    Q_INVOKABLE void change(const QString &latex) { m_view->pageChange(latex); }

private:
    MathFieldView *m_view;
};

} // namespace zant::mathinput
