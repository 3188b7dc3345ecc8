// The web page's way into the planner: the plan document with the screen it tells of changes
// kept as plain values, which the page reads after each action and shows as text. No rule is
// here: each call hands the document what the user did, as the desktop's controls do.
#include "decimaltext.h"
#include "guidesite.h"
#include "jsontext.h"
#include "layouttable.h"
#include "plancode.h"
#include "plancompare.h"
#include "plandocument.h"
#include "planfilecontents.h"
#include "plankeeping.h"
#include "planroad.h"
#include "plantext.h"
#include "useraction.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

using emscripten::val;

namespace {

std::string text(std::string_view view) {
    return std::string(view);
}

std::string_view tipName(PlanView::FrameTip tip) {
    switch (tip) {
    case PlanView::FrameTip::Omit:
        return layout::OmitTip;
    case PlanView::FrameTip::Activate:
        return layout::ActivateTip;
    case PlanView::FrameTip::None:
        break;
    }
    return {};
}

// The panels' rows go to the page as one JSON text, which it parses at once: they are made
// anew after every action, and an object built value by value across the binding costs more
// than the rows themselves.
class Json {
public:
    explicit Json(char open)
        : m_text(1, open)
        , m_close(open == '{' ? '}' : ']') {}

    static std::string quoted(std::string_view value) {
        return "\"" + jsontext::escaped(value) + "\"";
    }
    void text(std::string_view name, std::string_view value) { item(name, quoted(value)); }
    void number(std::string_view name, std::int64_t value) { item(name, std::to_string(value)); }
    void boolean(std::string_view name, bool value) { item(name, value ? "true" : "false"); }
    void item(std::string_view name, const std::string &json) {
        separate();
        m_text += '"';
        m_text += name;
        m_text += "\":";
        m_text += json;
    }
    void item(const std::string &json) {
        separate();
        m_text += json;
    }
    std::string close() { return m_text + m_close; }

private:
    void separate() {
        if (m_text.size() > 1)
            m_text += ',';
    }

    std::string m_text;
    char m_close;
};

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
        // A list shows the item the user chose before the document hears of it, and the
        // document tells no position then: an undo's later telling of the old one must find
        // the chosen one shown.
        if (user == UserAction::ChooseRealm)
            m_screen.realm = argument;
        else if (user == UserAction::ChooseClass)
            m_screen.classPosition = argument;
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

    // The code of the plan with its milestones (the plan's own code when it has none), or ""
    // when they do not fit in one, and then noCode() says why.
    std::string code() const { return plankeeping::code(m_document).value_or(""); }
    std::string noCode() const { return text(plankeeping::noCode(m_document)); }
    // The road to the plan as training steps, then the plan, as Copy Plan as Text gives it.
    std::string summary() const {
        return plantext::summary(m_document.snapshot(), m_document.milestones());
    }

    std::string fileName() const { return plankeeping::suggestedFileName(m_document.snapshot()); }
    std::string fileContents() const {
        return planfile::contents(m_document.snapshot(), m_document.milestones());
    }
    // Opens a plan file's bytes as the user picked or dropped it; at most one byte past the
    // limit is handed over.
    std::string openFile(const std::string &bytes, const std::string &name) {
        return plankeeping::open(m_document, fileReading(bytes, name),
                                 text(plankeeping::OpenTitle));
    }

    // Opens the plan a code names (an address's fragment), as one step; "" or why not.
    std::string openCode(const std::string &code, const std::string &step) {
        return plankeeping::open(m_document, plancode::read(code), step);
    }
    // Opens the code that stands in a pasted or dropped text.
    std::string openPasted(const std::string &pasted, const std::string &step) {
        return plankeeping::open(m_document, plankeeping::pasted(pasted), step);
    }

    // Everything the page shows, after the last action, as JSON for the page to parse: one
    // text across to the page costs far less than an object built a property at a time. The
    // refusal timer's and the guide's requests are handed over once.
    std::string screen() {
        Json s('{');
        s.number("realm", m_screen.realm);
        Json classes('[');
        for (const std::string &name : m_screen.classes)
            classes.item(Json::quoted(name));
        s.item("classes", classes.close());
        s.number("classPosition", m_screen.classPosition);
        s.text("levelText", m_screen.levelText);
        s.boolean("entryOpen", m_screen.entryOpen);
        s.text("caption", m_screen.caption);
        Json lines('[');
        for (std::size_t i = 0; i < PlanView::SkillLines; ++i) {
            Json line('{');
            line.text("name", m_screen.names[i]);
            line.boolean("visible", m_screen.frameVisible[i]);
            line.text("value", m_screen.values[i]);
            line.boolean("active", m_screen.active[i]);
            line.text("tip", tipName(m_screen.tips[i]));
            lines.item(line.close());
        }
        s.item("lines", lines.close());
        s.text("timer", std::exchange(m_screen.timer, std::string()));
        s.text("guidePage", std::exchange(m_screen.guidePage, std::string()));
        s.text("undo", undoName());
        s.text("redo", redoName());
        return s.close();
    }

    // The milestones and the plan on screen as the road the milestones panel shows, the last
    // row the plan on screen. A row's level, in ten-thousandths, is what the milestone actions
    // take as their argument.
    std::string road() const {
        const PlanRoad road(m_document.milestones(), m_document.snapshot());
        Json rows('[');
        for (const PlanRoad::Row &row : road.rows()) {
            Json r('{');
            r.number("milestone", row.milestone);
            r.number("level", row.level.raw());
            r.text("levelText", row.levelText);
            r.text("realm", realmName(row.realm));
            r.text("className", row.className);
            r.boolean("classChanged", row.classChanged);
            r.number("points", row.points);
            r.number("spent", row.spent);
            r.number("spentSince", row.spentSince);
            Json lines('[');
            for (const PlanRoad::Line &line : row.lines) {
                Json l('{');
                l.text("name", line.name);
                l.text("nameBefore", line.nameBefore);
                l.text("value", line.value);
                l.boolean("omitted", line.omitted);
                l.boolean("changed", line.changed);
                l.boolean("lowered", line.lowered);
                lines.item(l.close());
            }
            r.item("lines", lines.close());
            rows.item(r.close());
        }
        return rows.close();
    }

    // The plan to compare the one on screen with: the plan of a code or link in a pasted text,
    // or of a plan file's bytes. Its milestones play no part. "" when it is there, or why not;
    // a refused plan leaves the one compared before as it was.
    std::string compareWithText(const std::string &pasted) {
        return compareWith(plankeeping::pasted(pasted));
    }
    std::string compareWithFile(const std::string &bytes, const std::string &name) {
        return compareWith(fileReading(bytes, name));
    }
    void closeComparison() { m_compared.reset(); }

    // The comparison of the plan on screen, as it stands now, with the other plan; null when
    // there is none.
    std::string comparison() const {
        if (!m_compared)
            return "null";
        const PlanComparison comparison(m_document.snapshot(), *m_compared);
        Json c('{');
        c.boolean("sameClass", comparison.sameClass());
        c.boolean("differs", comparison.differs());
        Json rows('[');
        for (const PlanComparison::Row &row : comparison.rows()) {
            Json r('{');
            r.text("kind", kindName(row.kind));
            r.number("slot", row.slot);
            r.text("label", row.label);
            r.boolean("differs", row.differs);
            Json cells('[');
            for (const PlanComparison::Cell &cell : row.cells) {
                Json v('{');
                v.text("text", cell.text);
                v.text("name", cell.name);
                v.boolean("omitted", cell.omitted);
                cells.item(v.close());
            }
            r.item("cells", cells.close());
            rows.item(r.close());
        }
        c.item("rows", rows.close());
        return c.close();
    }

private:
    static plancode::Reading fileReading(const std::string &bytes, const std::string &name) {
        if (bytes.size() > std::size_t(planfile::MaxBytes))
            return {std::nullopt, "\"" + name + "\" is far larger than a plan file."};
        plancode::Reading reading = planfile::readContents(bytes);
        if (!reading.plan && !reading.problem.empty())
            reading.problem = "\"" + name + "\": " + reading.problem;
        return reading;
    }

    std::string compareWith(const plancode::Reading &reading) {
        if (!reading.plan)
            return reading.problem.empty() ? std::string("This is not a plan.") : reading.problem;
        m_compared = *reading.plan;
        return {};
    }

    static const char *kindName(PlanComparison::Kind kind) {
        switch (kind) {
        case PlanComparison::Kind::Class:
            return "class";
        case PlanComparison::Kind::Level:
            return "level";
        case PlanComparison::Kind::Points:
            return "points";
        case PlanComparison::Kind::Line:
            return "line";
        case PlanComparison::Kind::Spent:
            return "spent";
        }
        return "";
    }

    Screen m_screen;
    PlanDocument m_document;
    std::optional<PlanSnapshot> m_compared;
};

val guide(const std::string &path) {
    const GuidePage page = guidePage(path);
    val p = val::object();
    p.set("found", page.found);
    p.set("title", page.title);
    p.set("html", page.html);
    return p;
}

std::string font(const layout::Font &f) {
    Json v('{');
    v.text("face", f.face == layout::Face::Arial ? "Arial" : "MS Sans Serif");
    v.item("points", decimaltext::write(f.points));
    v.boolean("bold", f.bold);
    return v.close();
}

std::string colour(layout::Colour c) {
    return "rgb(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
           std::to_string(c.blue) + ")";
}

// The design table as the page places its elements: pixels at scale 1, as the window has them.
// As JSON, as the screen is: built once, but a few hundred values across the binding one at a
// time would cost the page's start a few milliseconds.
std::string design() {
    Json d('{');
    Json controls('[');
    for (const layout::Control &c : layout::controls()) {
        Json v('{');
        v.text("name", c.name);
        v.number("slot", c.slot);
        v.text("parent", c.parent);
        v.number("left", layout::toPixels(c.left));
        v.number("top", layout::toPixels(c.top));
        v.number("width", layout::toPixels(c.width));
        v.number("height", layout::toPixels(c.height));
        v.text("caption", c.caption);
        v.item("font", font(c.font));
        v.text("spoken", c.spoken);
        controls.item(v.close());
    }
    d.item("controls", controls.close());
    Json order('[');
    for (const layout::TabStop &stop : layout::tabOrder()) {
        Json v('{');
        v.text("name", stop.name);
        v.number("slot", stop.slot);
        order.item(v.close());
    }
    d.item("tabOrder", order.close());
    Json menus('[');
    for (const layout::MenuItem &m : layout::menuItems()) {
        if (m.faces == layout::Faces::Window)
            continue;
        Json v('{');
        v.text("name", m.name);
        v.text("menu", m.menu);
        v.text("caption", m.caption);
        v.text("keys", m.pageKeys);
        v.boolean("separatorBefore", m.separatorBefore);
        menus.item(v.close());
    }
    d.item("menus", menus.close());
    Json realms('[');
    for (Realm realm : AllRealms)
        realms.item(Json::quoted(realmName(realm)));
    d.item("realms", realms.close());
    // Every class's guide page, for the pane to make ready while the page is idle.
    Json classPages('[');
    for (Realm realm : AllRealms)
        for (const ClassEntry &entry : realmClasses(realm))
            classPages.item(Json::quoted(entry.PagePath));
    d.item("classPages", classPages.close());
    Json colours('{');
    colours.text("caption", colour(layout::CaptionColour));
    colours.text("points", colour(layout::PointsColour));
    colours.text("pointsGround", colour(layout::PointsGround));
    colours.text("arrow", colour(layout::ArrowColour));
    d.item("colours", colours.close());
    Json heights('{');
    heights.number("collapsed", layout::toPixels(layout::CollapsedHeight));
    heights.number("expanded", layout::toPixels(layout::ExpandedHeight));
    heights.number("images", layout::toPixels(layout::ImagesThreshold));
    heights.number("paneWidthMargin", layout::toPixels(layout::PaneWidthMargin));
    d.item("heights", heights.close());
    d.text("omitKeyHint", layout::OmitKeyHint);
    d.text("activateKeyHint", layout::ActivateKeyHint);
    d.text("backTip", layout::BackTip);
    d.text("forwardTip", layout::ForwardTip);
    d.text("openTitle", plankeeping::OpenTitle);
    d.text("pasteTitle", plankeeping::PasteTitle);
    d.text("noCode", plankeeping::NoCode);
    d.text("milestonesTitle", plankeeping::MilestonesTitle);
    d.text("compareTitle", plankeeping::CompareTitle);
    d.text("version", PLANWICK_VERSION);
    d.number("maxFileBytes", planfile::MaxBytes);
    return d.close();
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
        .function("noCode", &Planner::noCode)
        .function("summary", &Planner::summary)
        .function("openCode", &Planner::openCode)
        .function("openPasted", &Planner::openPasted)
        .function("fileContents", &Planner::fileContents)
        .function("fileName", &Planner::fileName)
        .function("openFile", &Planner::openFile)
        .function("screen", &Planner::screen)
        .function("road", &Planner::road)
        .function("compareWithText", &Planner::compareWithText)
        .function("compareWithFile", &Planner::compareWithFile)
        .function("comparison", &Planner::comparison)
        .function("closeComparison", &Planner::closeComparison);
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
    emscripten::constant("MarkMilestone", int(UserAction::MarkMilestone));
    emscripten::constant("RemoveMilestone", int(UserAction::RemoveMilestone));
    emscripten::constant("OpenMilestone", int(UserAction::OpenMilestone));
}
