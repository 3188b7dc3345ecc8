#pragma once

#include "plancode.h"
#include "plansnapshot.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class PlanDocument;
class QMimeData;
class QWidget;

// Keeping and sharing the document's plan: plan files through the file dialogs or a drop, plan
// codes through the clipboard, and a plan named on the command line. A plan is opened whole
// or not at all: anything the rules cannot reach is refused with one message, and the plan on
// screen stays exactly as it was.
class PlanKeeper : public QObject {
    Q_OBJECT

public:
    // Asks for a file to open or to save to (suggested: a name to start from); empty when
    // the user cancels.
    using FileChooser =
        std::function<QString(QWidget *parent, bool save, const QString &suggested)>;
    // Shows a message about a plan that could not be opened or kept, and returns when closed.
    using ProblemPresenter =
        std::function<void(QWidget *parent, const QString &title, const QString &text)>;
    // Asks the user a yes-or-no question; true for yes.
    using QuestionAsker =
        std::function<bool(QWidget *parent, const QString &title, const QString &text)>;

    // Where a plan to compare with comes from.
    enum class Source { Cancel, File, Clipboard };
    // Asks where the plan to compare with comes from; the clipboard is offered when it holds
    // a code.
    using SourceAsker = std::function<Source(QWidget *parent, bool clipboardHoldsCode)>;

    // A plan to compare with the plan on screen, and what to call it.
    struct OtherPlan {
        PlanSnapshot plan;
        QString name;
    };

    PlanKeeper(QWidget *window, PlanDocument &document);

    void setFileChooser(FileChooser chooser);
    void setProblemPresenter(ProblemPresenter presenter);
    void setQuestionAsker(QuestionAsker asker);
    void setSourceAsker(SourceAsker asker);

    void OpenPlan();
    void SavePlanAs();
    void CopyPlanCode();
    void PastePlanCode();
    void CopyPlanText();

    // A plan file dropped on the window opens like Open Plan; a dropped text or link opens
    // the plan code it holds.
    static bool holdsPlan(const QMimeData *data);
    void dropPlan(const QMimeData *data);

    // Compare With: a plan file chosen as Open Plan chooses one, or the code on the clipboard,
    // each read as Open Plan and Paste Plan Code read them; nothing when the user cancels or
    // the plan is refused, which is said as they say it. The plan on screen stays as it is.
    std::optional<OtherPlan> planToCompare();

    // A plan file or a plan code given to the program; returns why it was not opened, or an
    // empty text once it is on screen.
    QString openArgument(const QString &argument);
    // Shows why a plan given to the program was not opened, as Open Plan shows it.
    void showOpenProblem(const QString &problem) const;

private:
    void openFile(const QString &path);
    // The plan of the code in the clipboard's text, or why there is none.
    static plancode::Reading clipboardCode();
    // Opens a plan as one step of the plan's history, named step.
    QString open(const plancode::Reading &reading, const QString &step);
    void showProblem(const QString &title, const QString &text) const;
    // Whether the plan may be written at path, which the file dialog may not have asked about.
    bool maySaveTo(const QString &path, bool suffixAdded) const;

    QWidget *m_window;
    PlanDocument &m_document;
    FileChooser m_chooseFile;
    ProblemPresenter m_presentProblem;
    QuestionAsker m_ask;
    SourceAsker m_askSource;
    QString m_folder;
    // The title of the file dialog that asks for a plan to read.
    QString m_readingFor;
};
