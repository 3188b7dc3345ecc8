// Compare With…: the page's own box that asks for the other plan (a plan file picked or dropped,
// or a code or link pasted, since a page may read the clipboard only when the browser lets it),
// and the panel that shows the two plans side by side as the document compares them
// (PlanComparison), following the plan on screen until it is closed. Neither plan is changed by
// any of it.

import {Panel, patchRows, placePanels} from './panel.js';

const Differs = 'differs';
const RowNames = {class: 'Class', level: 'Level', points: 'Points', line: 'Line', spent: 'Spent'};

function element(tag, props = {}) {
    const e = document.createElement(tag);
    for (const [key, value] of Object.entries(props))
        e[key] = value;
    return e;
}

export class ComparePanel extends Panel {
    constructor(onClosed) {
        super('frmCompare', 'Comparison', onClosed);
        this.table = element('table', {id: 'lstCompare'});
        this.table.setAttribute('aria-labelledby', this.title.id);
        this.table.tabIndex = 0;
        this.head = document.createElement('thead');
        this.rows = document.createElement('tbody');
        this.table.append(this.head, this.rows);
        const scroller = element('div', {className: 'panelTable'});
        scroller.append(this.table);
        this.summary = element('p', {id: 'lblCompareSummary', className: 'panelLegend'});
        this.summary.setAttribute('role', 'status');
        this.body.append(scroller, this.summary);
    }

    focusInside() {
        this.table.focus();
    }

    // from: where the other plan came from, {heading} of its column and {title} of the panel.
    show(from, returnTo) {
        this.otherName = from.heading;
        this.title.textContent = `Comparison with ${from.title}`;
        const top = document.createElement('tr');
        top.append(element('td'));
        for (const heading of ['On screen', this.otherName])
            top.append(element('th', {scope: 'col', textContent: heading}));
        this.head.replaceChildren(top);
        this.rowKeys = [];
        super.show(returnTo);
    }

    // The comparison as it stands now; only the rows that changed are made anew.
    update(comparison) {
        if (!comparison)
            return;
        const keys = comparison.rows.map((row) => `${comparison.sameClass}${JSON.stringify(row)}`);
        const reshaped = keys.length !== this.rowKeys.length;
        this.rowKeys = patchRows(this.rows, this.rowKeys, keys,
                                 (index) => this.makeRow(comparison.rows[index]));
        if (reshaped && this.isOpen)
            placePanels();
        const bySlot = comparison.sameClass ? '' : ' Two classes: their lines compare slot by slot.';
        const summary = (comparison.differs ? 'Rows marked \u2260 differ.'
                                            : 'The two plans are the same.') + bySlot;
        if (this.summary.textContent !== summary)
            this.summary.textContent = summary;
    }

    makeRow(row) {
        const slot = row.kind === 'line' ? row.slot : '';
        const tr = element('tr', {id: `rowCompare${RowNames[row.kind]}${slot}`});
        tr.dataset.kind = row.kind;
        const label = element('th', {scope: 'row'});
        if (row.differs) {
            tr.classList.add('differs');
            const mark = element('span', {className: 'compareMark', textContent: '\u2260 '});
            mark.setAttribute('aria-hidden', 'true');
            label.append(mark);
        }
        label.append(row.label);
        tr.append(label);
        for (const c of row.cells) {
            const unused = row.kind === 'line' && !c.name;
            // Plans of two classes compare slot by slot: a cell names its own skill where the
            // row does not.
            let text = c.text;
            if (unused)
                text = '\u2014';
            else if (row.kind === 'line' && c.name !== row.label)
                text = `${c.name} ${c.text}`;
            const td = element('td', {textContent: text});
            if (c.omitted && !unused)
                td.classList.add('omitted');
            const said = [row.differs ? Differs : '', unused ? 'not a line of this class' : ''];
            if (row.differs || unused)
                td.setAttribute('aria-description', said.filter(Boolean).join('; '));
            tr.append(td);
        }
        return tr;
    }
}

// The box that asks which plan to compare with. compare(kind, what, name) hands the document
// a text ('text') or a file's bytes ('file') and returns its refusal, or '' when it took it.
export class CompareDialog {
    constructor(title, maxFileBytes, compare) {
        this.compare = compare;
        this.maxFileBytes = maxFileBytes;
        this.dialog = element('dialog', {id: 'dlgCompare'});
        this.dialog.setAttribute('aria-labelledby', 'dlgCompareTitle');
        this.dialog.setAttribute('aria-describedby', 'dlgCompareText');
        const form = element('form');
        const heading = element('h2', {id: 'dlgCompareTitle', textContent: title});
        const text = element('p', {
            id: 'dlgCompareText',
            textContent: 'Compare the plan on screen with a plan file (choose one, or drop it ' +
                         'here), or with a plan code or link pasted below.',
        });
        const fileLabel = element('label', {htmlFor: 'filCompare', textContent: 'Plan file:'});
        this.file = element('input', {id: 'filCompare', type: 'file',
                                      accept: '.planwick,application/json'});
        const codeLabel = element('label', {htmlFor: 'txtCompareCode',
                                            textContent: 'Plan code or link:'});
        this.code = element('textarea', {id: 'txtCompareCode', rows: 2, spellcheck: false,
                                         autocomplete: 'off'});
        this.line = element('p', {id: 'lblCompareNotice', className: 'dialogNotice'});
        this.line.setAttribute('role', 'status');
        this.line.setAttribute('aria-live', 'polite');
        const buttons = element('div', {className: 'buttons'});
        this.pasteButton = element('button', {id: 'cmdComparePaste', type: 'button',
                                              textContent: 'Paste from Clipboard'});
        const ok = element('button', {id: 'cmdCompare', type: 'submit', textContent: 'Compare'});
        const cancel = element('button', {id: 'cmdCompareCancel', type: 'button',
                                          textContent: 'Cancel'});
        buttons.append(ok, this.pasteButton, cancel);
        form.append(heading, text, fileLabel, this.file, codeLabel, this.code, this.line, buttons);
        this.dialog.append(form);
        document.body.append(this.dialog);

        form.addEventListener('submit', (event) => {
            event.preventDefault();
            this.takeText(this.code.value);
        });
        this.code.addEventListener('keydown', (event) => {
            // A code is one line: Enter compares, as the box's default button.
            if (event.key === 'Enter' && !event.shiftKey && !event.ctrlKey && !event.altKey) {
                event.preventDefault();
                this.takeText(this.code.value);
            }
        });
        cancel.addEventListener('click', () => this.dialog.close());
        this.pasteButton.addEventListener('click', () => this.pasteFromClipboard());
        this.file.addEventListener('change', () => {
            const file = this.file.files[0];
            this.file.value = '';
            if (file)
                this.takeFile(file);
        });
        // Ctrl+V anywhere in the box but the text box takes the pasted text as the other plan.
        this.dialog.addEventListener('paste', (event) => {
            if (event.target === this.code)
                return;
            event.preventDefault();
            this.takeText(event.clipboardData ? event.clipboardData.getData('text/plain') : '');
        });
        // While the box is open every drop lands on it (the rest of the page is inert).
        this.dialog.addEventListener('dragover', (event) => event.preventDefault());
        this.dialog.addEventListener('drop', (event) => {
            event.preventDefault();
            event.stopPropagation();
            const data = event.dataTransfer;
            if (data.files && data.files.length) {
                if (data.files.length > 1)
                    this.refuse('Drop one plan file at a time.');
                else
                    this.takeFile(data.files[0]);
                return;
            }
            this.takeText(data.getData('text/uri-list') || data.getData('text/plain'));
        });
        this.dialog.addEventListener('close', () => {
            const back = this.returnTo;
            this.returnTo = null;
            if (!this.tookPlan && back && document.contains(back))
                back.focus?.();
        });
    }

    get isOpen() {
        return this.dialog.open;
    }

    // onTaken(from, returnTo) shows the comparison once the document has the other plan.
    show(onTaken) {
        this.onTaken = onTaken;
        this.tookPlan = false;
        this.returnTo = document.activeElement;
        this.line.textContent = '';
        this.code.value = '';
        this.dialog.showModal();
        this.code.focus();
    }

    refuse(problem) {
        this.line.textContent = problem.replace(/[\r\n]+/g, ' ');
    }

    take(problem, name) {
        if (problem) {
            this.refuse(problem);
            return;
        }
        this.tookPlan = true;
        this.dialog.close();
        this.onTaken(name, this.returnTo);
    }

    takeText(text) {
        if (!text.trim()) {
            this.refuse('Paste a plan code or link into the box, or choose a plan file.');
            return;
        }
        this.take(this.compare('text', text.slice(0, 64 * 1024)),
                  {heading: 'Pasted plan', title: 'the pasted plan'});
    }

    async takeFile(file) {
        const head = file.slice(0, this.maxFileBytes + 1);
        const bytes = new Uint8Array(await head.arrayBuffer());
        this.take(this.compare('file', bytes, file.name), {heading: file.name, title: file.name});
    }

    async pasteFromClipboard() {
        let text;
        try {
            text = await navigator.clipboard.readText();
        } catch {
            this.refuse('The browser did not let the page read the clipboard: paste the code ' +
                        'into the box above (Ctrl+V).');
            this.code.focus();
            return;
        }
        this.code.value = text.slice(0, 64 * 1024);
        this.takeText(text);
    }
}
