// The web page's way into the planner: the plan document with the screen it tells of changes
// kept as plain values, which the page reads after each action and shows as text. No rule is
// here: each call hands the document what the user did, as the desktop's controls do.
#include "guidesite.h"
#include "layouttable.h"
#include "plancode.h"
#include "plandocument.h"
#include "planfilecontents.h"
#include "plankeeping.h"
#include "plantext.h"
#include "useraction.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <string>

using emscripten::val;

namespace {

std::string text(std::string_view view) {
    return std::string(view);
}

val tipName(PlanView::FrameTip tip) {
    switch (tip) {
    case PlanView::FrameTip::Omit:
        return val(text(layout::OmitTip));
    case PlanView::FrameTip::Activate:
        return val(text(layout::ActivateTip));
    case PlanView::FrameTip::None:
        break;
    }
    return val("");
}

// The screen as the document last told it, kept for the page to read.
class Screen : public PlanView, public SelectionView, public ClassView {
public:
    std::string levelText = "5";
    bool entryOpen = true;
    std::string caption = "14";
    std::array<std::string, SkillLines> values{"1", "1", "1", "1", "1", "1", "1", "1"};
    std::array<bool, SkillLines> active{true, true, true, true, true, true, true, true};
    std::array<FrameTip, SkillLines> tips{};
    std::array<bool, SkillLines> frameVisible{true, true, true, true, true, true, true, true};
    std::array<std::string, SkillLines> names{};
    int realm = -1;
    std::vector<std::string> classes;
    int classPosition = -1;
    // What the page has still to do: start or stop the refusal's timer, show a guide page.
    std::string timer;
    std::string guidePage;

    void setLevelText(const std::string &t) override { levelText = t; }
    void setLevelEntryOpen(bool open) override { entryOpen = open; }
    void setPointsCaption(const std::string &c) override { caption = c; }
    void setSkillText(int slot, const std::string &t) override { values.at(slot) = t; }
    void setSkillLook(int slot, bool a) override { active.at(slot) = a; }
    void setFrameTip(int slot, FrameTip tip) override { tips.at(slot) = tip; }
    void startRefusalTimer() override { timer = "start"; }
    void stopRefusalTimer() override { timer = "stop"; }

    void setRealmPosition(int position) override { realm = position; }
    void clearClassList() override {
        classes.clear();
        classPosition = -1;
    }
    void addClass(std::string_view name) override {
        classes.emplace_back(name);
        if (classes.size() == 1)
            classPosition = 0;
    }
    void setClassPosition(int position) override { classPosition = position; }

    void showGuidePage(std::string_view pagePath) override { guidePage = pagePath; }
    void setSkillFrameVisible(int slot, bool visible) override { frameVisible.at(slot) = visible; }
    void setSkillFrameCaption(int slot, std::string_view c) override { names.at(slot) = c; }
};

class Planner {
public:
    Planner()
        : m_document(m_screen, m_screen, m_screen) {}

    void startUp() { m_document.StartUp(); }

    // The subject of the step's name is what the page shows: the line's caption or the item.
    bool perform(int action, int argument) {
        const auto user = static_cast<UserAction>(action);
        std::string subject;
        if (user == UserAction::ChooseRealm)
            subject = argument >= 0 && argument < int(AllRealms.size())
                          ? text(realmName(AllRealms[std::size_t(argument)]))
                          : "";
        else if (user == UserAction::ChooseClass)
            subject = argument >= 0 && argument < int(m_screen.classes.size())
                          ? m_screen.classes[std::size_t(argument)]
                          : "";
        else if (argument >= 0 && argument < PlanView::SkillLines)
            subject = m_screen.names[std::size_t(argument)];
        // A list shows the user's choice before the document hears of it, and the document
        // tells a list only of the positions it sets itself: an undo back to the position
        // before must find the choice here to put the list back.
        if (user == UserAction::ChooseRealm)
            m_screen.realm = argument;
        else if (user == UserAction::ChooseClass)
            m_screen.classPosition = argument;
        return useraction::perform(m_document, user, argument, subject);
    }

    // Typing hands the box's text over as it stands, as the desktop's box does.
    void setLevelText(const std::string &t) {
        m_screen.levelText = t;
        m_document.plan().setLevelText(t);
    }
    void restorePointsCaption() { m_document.plan().RestorePointsCaption(); }

    bool undo() { return m_document.undo(); }
    bool redo() { return m_document.redo(); }
    std::string undoName() const {
        const int done = m_document.doneSteps();
        return done > 0 ? m_document.stepName(done - 1) : "";
    }
    std::string redoName() const {
        const int done = m_document.doneSteps();
        return done < m_document.stepCount() ? m_document.stepName(done) : "";
    }

    // The plan's code, or "" when the plan has none (a long level text of its own).
    std::string code() const { return plancode::write(m_document.snapshot()).value_or(""); }
    std::string summary() const { return plantext::summary(m_document.snapshot()); }

    std::string fileContents() const { return planfile::contents(m_document.snapshot()); }
    // Opens a plan file's bytes as the user picked or dropped it; at most one byte past the
    // limit is handed over.
    std::string openFile(const std::string &bytes, const std::string &name) {
        if (bytes.size() > std::size_t(planfile::MaxBytes))
            return "\"" + name + "\" is far larger than a plan file.";
        plancode::Reading reading = planfile::readContents(bytes);
        if (!reading.plan && !reading.problem.empty())
            reading.problem = "\"" + name + "\": " + reading.problem;
        return open(reading, text(plankeeping::OpenTitle));
    }

    // Opens the plan a code names (an address's fragment), as one step; "" or why not.
    std::string openCode(const std::string &code, const std::string &step) {
        return open(plancode::read(code), step);
    }
    // Opens the code that stands in a pasted or dropped text.
    std::string openPasted(const std::string &pasted, const std::string &step) {
        return open(plankeeping::pasted(pasted), step);
    }

    // Everything the page shows, after the last action; the refusal timer's and the guide's
    // requests are handed over once.
    val screen() {
        val s = val::object();
        s.set("realm", m_screen.realm);
        val classes = val::array();
        for (const std::string &name : m_screen.classes)
            classes.call<void>("push", name);
        s.set("classes", classes);
        s.set("classPosition", m_screen.classPosition);
        s.set("levelText", m_screen.levelText);
        s.set("entryOpen", m_screen.entryOpen);
        s.set("caption", m_screen.caption);
        val lines = val::array();
        for (std::size_t i = 0; i < PlanView::SkillLines; ++i) {
            val line = val::object();
            line.set("name", m_screen.names[i]);
            line.set("visible", bool(m_screen.frameVisible[i]));
            line.set("value", m_screen.values[i]);
            line.set("active", bool(m_screen.active[i]));
            line.set("tip", tipName(m_screen.tips[i]));
            lines.call<void>("push", line);
        }
        s.set("lines", lines);
        s.set("timer", std::exchange(m_screen.timer, std::string()));
        s.set("guidePage", std::exchange(m_screen.guidePage, std::string()));
        s.set("undo", undoName());
        s.set("redo", redoName());
        return s;
    }

private:
    std::string open(const plancode::Reading &reading, const std::string &step) {
        if (!reading.plan)
            return reading.problem.empty() ? std::string("This is not a plan.") : reading.problem;
        m_document.open(*reading.plan, step);
        return {};
    }

    Screen m_screen;
    PlanDocument m_document;
};

val guide(const std::string &path) {
    const GuidePage page = guidePage(path);
    val p = val::object();
    p.set("found", page.found);
    p.set("title", page.title);
    p.set("html", page.html);
    return p;
}

val font(const layout::Font &f) {
    val v = val::object();
    v.set("face", f.face == layout::Face::Arial ? "Arial" : "MS Sans Serif");
    v.set("points", f.points);
    v.set("bold", f.bold);
    return v;
}

val colour(layout::Colour c) {
    return val("rgb(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
               std::to_string(c.blue) + ")");
}

// The design table as the page places its elements: pixels at scale 1, as the window has them.
val design() {
    val d = val::object();
    val controls = val::array();
    for (const layout::Control &c : layout::controls()) {
        val v = val::object();
        v.set("name", text(c.name));
        v.set("slot", c.slot);
        v.set("parent", text(c.parent));
        v.set("left", layout::toPixels(c.left));
        v.set("top", layout::toPixels(c.top));
        v.set("width", layout::toPixels(c.width));
        v.set("height", layout::toPixels(c.height));
        v.set("caption", text(c.caption));
        v.set("font", font(c.font));
        v.set("spoken", text(c.spoken));
        controls.call<void>("push", v);
    }
    d.set("controls", controls);
    val order = val::array();
    for (const layout::TabStop &stop : layout::tabOrder()) {
        val v = val::object();
        v.set("name", text(stop.name));
        v.set("slot", stop.slot);
        order.call<void>("push", v);
    }
    d.set("tabOrder", order);
    val menus = val::array();
    for (const layout::MenuItem &m : layout::menuItems()) {
        if (m.faces == layout::Faces::Window)
            continue;
        val v = val::object();
        v.set("name", text(m.name));
        v.set("menu", text(m.menu));
        v.set("caption", text(m.caption));
        v.set("keys", text(m.pageKeys));
        v.set("separatorBefore", m.separatorBefore);
        menus.call<void>("push", v);
    }
    d.set("menus", menus);
    val realms = val::array();
    for (Realm realm : AllRealms)
        realms.call<void>("push", text(realmName(realm)));
    d.set("realms", realms);
    val colours = val::object();
    colours.set("caption", colour(layout::CaptionColour));
    colours.set("points", colour(layout::PointsColour));
    colours.set("pointsGround", colour(layout::PointsGround));
    colours.set("arrow", colour(layout::ArrowColour));
    d.set("colours", colours);
    val heights = val::object();
    heights.set("collapsed", layout::toPixels(layout::CollapsedHeight));
    heights.set("expanded", layout::toPixels(layout::ExpandedHeight));
    heights.set("images", layout::toPixels(layout::ImagesThreshold));
    heights.set("paneWidthMargin", layout::toPixels(layout::PaneWidthMargin));
    d.set("heights", heights);
    d.set("omitKeyHint", text(layout::OmitKeyHint));
    d.set("activateKeyHint", text(layout::ActivateKeyHint));
    d.set("backTip", text(layout::BackTip));
    d.set("forwardTip", text(layout::ForwardTip));
    d.set("openTitle", text(plankeeping::OpenTitle));
    d.set("pasteTitle", text(plankeeping::PasteTitle));
    d.set("noCode", text(plankeeping::NoCode));
    d.set("version", std::string(PLANWICK_VERSION));
    d.set("maxFileBytes", double(planfile::MaxBytes));
    return d;
}

} // namespace

EMSCRIPTEN_BINDINGS(planwick) {
    emscripten::class_<Planner>("Planner")
        .constructor<>()
        .function("startUp", &Planner::startUp)
        .function("perform", &Planner::perform)
        .function("setLevelText", &Planner::setLevelText)
        .function("restorePointsCaption", &Planner::restorePointsCaption)
        .function("undo", &Planner::undo)
        .function("redo", &Planner::redo)
        .function("code", &Planner::code)
        .function("summary", &Planner::summary)
        .function("openCode", &Planner::openCode)
        .function("openPasted", &Planner::openPasted)
        .function("fileContents", &Planner::fileContents)
        .function("openFile", &Planner::openFile)
        .function("screen", &Planner::screen);
    emscripten::function("guidePage", &guide);
    emscripten::function("design", &design);
    emscripten::constant("LevelUp", int(UserAction::LevelUp));
    emscripten::constant("LevelDown", int(UserAction::LevelDown));
    emscripten::constant("FiveLevelsUp", int(UserAction::FiveLevelsUp));
    emscripten::constant("FiveLevelsDown", int(UserAction::FiveLevelsDown));
    emscripten::constant("Calculate", int(UserAction::Calculate));
    emscripten::constant("Clear", int(UserAction::Clear));
    emscripten::constant("Raise", int(UserAction::Raise));
    emscripten::constant("Lower", int(UserAction::Lower));
    emscripten::constant("RaiseFive", int(UserAction::RaiseFive));
    emscripten::constant("LowerFive", int(UserAction::LowerFive));
    emscripten::constant("ToggleLine", int(UserAction::ToggleLine));
    emscripten::constant("ChooseRealm", int(UserAction::ChooseRealm));
    emscripten::constant("ChooseClass", int(UserAction::ChooseClass));
}
