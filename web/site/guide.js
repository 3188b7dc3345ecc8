// The guide pane: the built-in guide's pages, made by the same C++ as the desktop's, with links
// between them and a back and forward history. A page's markup is parsed inert and only plain
// structure is copied across (no script, style, attribute or address the guide does not make),
// so the pane can show nothing but text, lists, tables and links to other guide pages.

const Kept = new Set(['H1', 'H2', 'H3', 'H4', 'P', 'UL', 'OL', 'LI', 'TABLE', 'THEAD', 'TBODY',
                      'TR', 'TH', 'TD', 'CAPTION', 'NAV', 'B', 'I', 'EM', 'STRONG', 'BR', 'SPAN',
                      'DIV', 'SMALL', 'CODE', 'A']);
const MaxHistory = 100;

// The page a link leads to, as a path under the guide's root, or null for a link that leaves
// the guide (an address with a scheme or a host of its own).
export function linkedPath(from, href) {
    if (!href || /^[a-z][a-z0-9+.-]*:/i.test(href) || href.startsWith('//'))
        return null;
    const base = new URL(from, 'https://guide.invalid/');
    const target = new URL(href, base);
    if (target.origin !== 'https://guide.invalid')
        return null;
    return decodeURIComponent(target.pathname.slice(1));
}

function copyInto(target, source, from) {
    for (const node of source.childNodes) {
        if (node.nodeType === Node.TEXT_NODE) {
            target.append(node.data);
            continue;
        }
        if (node.nodeType !== Node.ELEMENT_NODE)
            continue;
        if (!Kept.has(node.tagName)) {
            if (node.tagName !== 'SCRIPT' && node.tagName !== 'STYLE')
                copyInto(target, node, from);
            continue;
        }
        const copy = document.createElement(node.tagName.toLowerCase());
        if (node.tagName === 'A') {
            const path = linkedPath(from, node.getAttribute('href'));
            // No address: the page's own address is its plan link, and a guide page is no
            // place a browser could open on its own.
            if (path !== null) {
                copy.dataset.path = path;
                copy.tabIndex = 0;
                copy.setAttribute('role', 'link');
            }
        }
        copyInto(copy, node, from);
        target.append(copy);
    }
}

export class GuidePane {
    constructor(element, pageOf) {
        this.element = element;
        this.pageOf = pageOf;
        this.history = [];
        this.at = -1;
        this.onShown = null;
        element.addEventListener('click', (event) => {
            const link = event.target.closest('a');
            if (!link || !element.contains(link))
                return;
            event.preventDefault();
            if (link.dataset.path !== undefined)
                this.showPage(link.dataset.path);
        });
        element.addEventListener('keydown', (event) => {
            const link = event.target.closest && event.target.closest('a');
            if (link && event.key === 'Enter' && link.dataset.path !== undefined) {
                event.preventDefault();
                this.showPage(link.dataset.path);
            }
        });
    }

    get current() {
        return this.at >= 0 ? this.history[this.at] : null;
    }

    showPage(path) {
        this.history.splice(this.at + 1);
        this.history.push(path);
        if (this.history.length > MaxHistory)
            this.history.shift();
        this.at = this.history.length - 1;
        this.render(path);
    }

    back() {
        if (this.at > 0)
            this.render(this.history[--this.at]);
    }

    forward() {
        if (this.at + 1 < this.history.length)
            this.render(this.history[++this.at]);
    }

    render(path) {
        const page = this.pageOf(path);
        // The page's own style sheet is the desktop's; this pane has the site's, and the
        // Content-Security-Policy would refuse it even in an inert document.
        const html = page.html.replace(/<style[\s\S]*?<\/style>/gi, '');
        const parsed = new DOMParser().parseFromString(html, 'text/html');
        const body = document.createElement('div');
        copyInto(body, parsed.body, path);
        this.element.replaceChildren(...body.childNodes);
        this.element.scrollTop = 0;
        this.element.setAttribute('aria-label', page.title || 'Guide');
        if (this.onShown)
            this.onShown(path, page);
    }
}
