/*
 * Builds the guide's HTML pages in memory from the class catalogue. guidePage matches the path
 * exactly and hands over to one builder per kind of page; each builder puts a body together as
 * text and passes it to document, which adds the head and style. Text from the catalogue and the
 * asked path goes through escapeHtml on its way into headings and paragraphs. The points table
 * comes from levelTable, which climbs a real Plan, so the figures follow the engine's rules. No
 * state is kept between calls.
 */
#include "guidesite.h"

#include "catalogue.h"
#include "plan.h"

namespace {

// Changes ASCII letters only and needs no locale. Both the links in rootIndex and the matching in
// guidePage take their folder names from here, so the two must keep sharing it or links stop
// resolving.
std::string lowerName(std::string_view name) {
    std::string lower(name);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The title is escaped here but the body is inserted as it stands: pass a raw title and a body
// whose text is already escaped. A title escaped by the caller would show "&amp;amp;" for "&".
std::string document(const std::string &title, const std::string &body) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<title>" +
           escapeHtml(title) +
           "</title><style>"
           "body{font-family:'Liberation Sans',Arial,sans-serif;margin:1em 2em;color:#111}"
           // Borders that touch rather than collapse: the same grid, drawn in a fraction of
           // the time by the light view, which works out collapsed borders edge by edge.
           "h1{color:#00f;font-size:1.4em}table{border:1px solid #999}"
           "td,th{border:1px solid #999;padding:0 .6em;text-align:right}"
           "nav a{margin-right:1em}"
           "</style></head><body>\n" +
           body + "</body></html>\n";
}

GuidePage rootIndex() {
    std::string body = "<h1>Planwick guide</h1>\n<p>The classes of the three realms.</p>\n<ul>\n";
    for (Realm realm : AllRealms) {
        const std::string name(realmName(realm));
        body += "<li><a href=\"" + lowerName(name) + "/index.html\">" + escapeHtml(name) +
                "</a></li>\n";
    }
    body += "</ul>\n";
    return {true, "Planwick guide", document("Planwick guide", body)};
}

GuidePage realmIndex(Realm realm) {
    const std::string name(realmName(realm));
    std::string body = "<nav><a href=\"../index.html\">All realms</a></nav>\n<h1>" +
                       escapeHtml(name) + "</h1>\n<ul>\n";
    for (const ClassEntry &entry : realmClasses(realm)) {
        // The index lies in the same folder as its class pages, so the link drops the folder:
        // "albion/armsman.shtml" becomes "armsman.shtml". A path with no slash stays whole, since
        // npos + 1 wraps to 0.
        const std::string page(entry.PagePath.substr(entry.PagePath.find('/') + 1));
        body += "<li><a href=\"" + page + "\">" + escapeHtml(entry.ClassName) + "</a></li>\n";
    }
    body += "</ul>\n";
    const std::string title = name + " - Planwick guide";
    return {true, title, document(title, body)};
}

GuidePage classPage(Realm realm, const ClassEntry &entry) {
    const std::string realmText(realmName(realm));
    const std::string className(entry.ClassName);
    std::string body = "<nav><a href=\"index.html\">" + escapeHtml(realmText) +
                       "</a> &middot; <a href=\"../index.html\">All realms</a></nav>\n<h1>" +
                       escapeHtml(className) + "</h1>\n<p>Realm: " + escapeHtml(realmText) +
                       ". Points multiplier: " + entry.Multiplier.toText() + ".</p>\n" +
                       "<h2>Skill lines</h2>\n<ul>\n";
    for (std::string_view skill : entry.SkillNames)
        if (!skill.empty())
            body += "<li>" + escapeHtml(skill) + "</li>\n";
    body += "</ul>\n<h2>Points by level</h2>\n<table cellspacing=\"0\">\n"
            "<tr><th>Level</th><th>Granted</th><th>Unspent</th></tr>\n";
    for (const LevelRow &row : levelTable(entry.Multiplier))
        body += "<tr><td>" + row.level + "</td><td>" + std::to_string(row.grant) + "</td><td>" +
                std::to_string(row.total) + "</td></tr>\n";
    body += "</table>\n";
    const std::string title = className + " - " + realmText + " - Planwick guide";
    return {true, title, document(title, body)};
}

GuidePage notFound(std::string_view path) {
    // The link starts at the root because the asked path may have any depth, and a relative link
    // would resolve against that.
    const std::string body = "<nav><a href=\"/index.html\">All realms</a></nav>\n"
                             "<h1>Not found</h1>\n<p>The guide has no page " +
                             escapeHtml(path) + ".</p>\n";
    return {false, "Not found - Planwick guide", document("Not found - Planwick guide", body)};
}

} // namespace

std::string escapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Each character is looked at once, so the "&" of an entity just written is not escaped again.
    // Both quotes are covered, which lets the result stand inside an attribute too.
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::vector<LevelRow> levelTable(Currency multiplier) {
    Plan plan;
    plan.setPointsMultiplier(multiplier);
    // The first row is the starting level: nothing has been granted yet, and the total is what a
    // new plan holds under this multiplier. The multiplier must be set before this reading.
    std::vector<LevelRow> rows{{plan.levelText(), 0, plan.points()}};
    while (plan.level() < "50"_cy) {
        // Points are read before the step because the grant is the difference across LevelUp; for
        // example, 14 before and 20 after give a grant of 6.
        const int before = plan.points();
        plan.LevelUp();
        rows.push_back({plan.levelText(), plan.points() - before, plan.points()});
    }
    return rows;
}

GuidePage guidePage(std::string_view path) {
    if (path.empty() || path == "index.html")
        return rootIndex();
    for (Realm realm : AllRealms) {
        const std::string folder = lowerName(realmName(realm)) + "/";
        // The folder needs its slash: "albion/" is an index, while "albion" matches nothing here
        // and ends in notFound. Matching is case-sensitive.
        if (path == folder || path == folder + "index.html")
            return realmIndex(realm);
        for (const ClassEntry &entry : realmClasses(realm))
            if (path == entry.PagePath)
                return classPage(realm, entry);
    }
    return notFound(path);
}
