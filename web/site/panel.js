// The page's own panels (the milestones, a comparison): regions that stay open beside the
// planner while the user goes on planning, as the desktop's windows of their own do. They stand
// beside the window where the page is wide enough, and over the guide's pane where it is not,
// so that the planner's controls stay in sight either way. Escape or the close button puts
// them away and gives the focus back to where it was.

const Gap = 8;

let host = null;

// The column the panels stand in, one under the other, made once beside the window.
function panelHost() {
    if (!host) {
        host = document.createElement('div');
        host.id = 'panels';
        host.hidden = true;
        document.getElementById('frmPlanwick').after(host);
        window.addEventListener('resize', placePanels);
    }
    return host;
}

export function placePanels() {
    if (!host)
        return;
    host.hidden = ![...host.children].some((panel) => !panel.hidden);
    if (host.hidden)
        return;
    const root = document.getElementById('frmPlanwick');
    const box = root.getBoundingClientRect();
    const left = box.right + window.scrollX + Gap;
    // Measured where it would stand beside the window, at its own width.
    host.classList.remove('over');
    host.style.left = `${left}px`;
    host.style.top = `${box.top + window.scrollY}px`;
    host.style.width = '';
    host.style.maxWidth = '';
    if (left + host.offsetWidth + Gap <= document.documentElement.clientWidth)
        return;
    const planner = document.getElementById('Frame1').getBoundingClientRect();
    host.classList.add('over');
    host.style.left = `${box.left + window.scrollX}px`;
    host.style.top = `${planner.bottom + window.scrollY}px`;
    host.style.maxWidth = `${Math.max(box.width, 0)}px`;
}

export class Panel {
    // id is the panel's element id, label its accessible name and first heading.
    constructor(id, label, onClosed = () => {}) {
        this.onClosed = onClosed;
        this.element = document.createElement('section');
        this.element.id = id;
        this.element.className = 'panel';
        this.element.setAttribute('role', 'dialog');
        this.element.setAttribute('aria-modal', 'false');
        this.element.setAttribute('aria-label', label);
        this.element.hidden = true;
        const bar = document.createElement('div');
        bar.className = 'panelBar';
        this.title = document.createElement('h2');
        this.title.id = `${id}Title`;
        this.title.textContent = label;
        this.closeButton = document.createElement('button');
        this.closeButton.type = 'button';
        this.closeButton.id = `cmdClose${id.replace(/^frm/, '')}`;
        this.closeButton.className = 'panelClose';
        this.closeButton.textContent = '\u00d7';
        this.closeButton.title = `Close ${label}`;
        this.closeButton.setAttribute('aria-label', `Close ${label}`);
        this.closeButton.addEventListener('click', () => this.close());
        bar.append(this.title, this.closeButton);
        this.body = document.createElement('div');
        this.body.className = 'panelBody';
        this.element.append(bar, this.body);
        this.element.addEventListener('keydown', (event) => {
            if (event.key === 'Escape' && !event.ctrlKey && !event.altKey && !event.metaKey) {
                event.preventDefault();
                event.stopPropagation();
                this.close();
            }
        });
        panelHost().append(this.element);
    }

    get isOpen() {
        return !this.element.hidden;
    }

    // Shows the panel, or brings the focus back into it when it is open already; returnTo is
    // where Escape gives the focus back.
    show(returnTo = document.activeElement) {
        if (returnTo && !this.element.contains(returnTo))
            this.returnTo = returnTo;
        this.element.hidden = false;
        placePanels();
        this.focusInside();
    }

    close() {
        if (!this.isOpen)
            return;
        const hadFocus = this.element.contains(document.activeElement);
        this.element.hidden = true;
        placePanels();
        this.onClosed();
        const back = this.returnTo;
        this.returnTo = null;
        if (!hadFocus)
            return;
        if (back && back !== document.body && document.contains(back) && !back.closest('[hidden]'))
            back.focus();
        else
            document.activeElement?.blur?.();
    }

    // What takes the focus when the panel is shown.
    focusInside() {
        this.closeButton.focus();
    }
}

// Puts a table's rows in place for their keys (a row's key says all that it shows), making anew
// only the rows whose key changed; returns the keys now shown.
export function patchRows(body, shownKeys, keys, make) {
    keys.forEach((key, index) => {
        const shown = body.rows[index];
        if (shown && shownKeys[index] === key)
            return;
        const row = make(index);
        if (shown)
            shown.replaceWith(row);
        else
            body.append(row);
    });
    while (body.rows.length > keys.length)
        body.lastElementChild.remove();
    return keys;
}
