// The web edition's start and its wiring: the plan document runs in WebAssembly, built from the
// same C++ as the desktop; this module only hands it the user's clicks and keys and shows its
// screen. The page's address holds the plan on screen in its fragment, so that it is always a
// link to that plan. Nothing is kept in the browser and nothing is sent anywhere.

import createPlanwick from './planwick.js';
import {CompareDialog, ComparePanel} from './compare.js';
import {clearNotice, notice, showInformation} from './dialogs.js';
import {GuidePane} from './guide.js';
import {MenuBar, MenuBarHeight, matchesKeys} from './menus.js';
import {MilestonesPanel} from './milestones.js';
import {placePanels} from './panel.js';
import {PlannerWindow} from './planner.js';

const RefusalMilliseconds = 1500;
// The longest fragment worth reading: a plan code is far shorter, a pasted chat line a little.
const MaxFragment = 64 * 1024;

const SiteNotice = 'Guide pages made by Planwick from its own class tables.';
const AuthorName = 'The Planwick developers';
const AuthorMail = 'not given';

// Read before the first screen puts the start-up plan's code there.
const startFragment = location.hash.slice(1);
const module = await createPlanwick();
const design = JSON.parse(module.design());
const planner = new module.Planner();

const root = document.getElementById('frmPlanwick');
const menuBar = new MenuBar(design, (name) => runItem(name));
const client = document.createElement('div');
client.id = 'client';
root.append(menuBar.bar, client);
const window_ = new PlannerWindow(design, root);
window_.build(client);
const guide = new GuidePane(window_.element('WebBrowser'), (path) => module.guidePage(path));
const el = (name) => window_.element(name);
const milestonesPanel = new MilestonesPanel(design.milestonesTitle, {
    onOpen: (level) => act(module.OpenMilestone, level),
    onRemove: (level) => act(module.RemoveMilestone, level),
    markKeys: design.menus.find((m) => m.name === 'mnuMarkMilestone')?.keys.split('; ')[0],
});
// Closing the comparison lets the other plan go; the plan on screen is not touched.
const comparePanel = new ComparePanel(() => planner.closeComparison());
const compareDialog = new CompareDialog(design.compareTitle, design.maxFileBytes,
    (kind, what, name) => kind === 'file' ? planner.compareWithFile(what, name)
                                          : planner.compareWithText(what));

let refusalTimer = 0;
let shownCode = null;
// The level box's own typing, which Ctrl+Z undoes first, as the desktop's box does.
let levelTyped = false;
let browserHidden = false;
let pasteArmed = false;

// Everything the document changed, onto the page: the controls, the open panels, the refusal's
// timer, the guide page a class asks for, the Undo and Redo items, and the address.
function render() {
    const screen = JSON.parse(planner.screen());
    window_.show(screen);
    if (milestonesPanel.isOpen)
        milestonesPanel.update(JSON.parse(planner.road()));
    if (comparePanel.isOpen)
        comparePanel.update(JSON.parse(planner.comparison()));
    if (screen.timer === 'start') {
        clearTimeout(refusalTimer);
        refusalTimer = setTimeout(() => {
            planner.restorePointsCaption();
            render();
        }, RefusalMilliseconds);
    } else if (screen.timer === 'stop') {
        clearTimeout(refusalTimer);
    }
    if (screen.guidePage)
        guide.showPage(screen.guidePage);
    menuBar.setItem('mnuUndo', {caption: screen.undo ? `&Undo ${screen.undo}` : '&Undo',
                                enabled: Boolean(screen.undo)});
    menuBar.setItem('mnuRedo', {caption: screen.redo ? `&Redo ${screen.redo}` : '&Redo',
                                enabled: Boolean(screen.redo)});
    scheduleAddress();
    if (el('txtLevel').value === screen.levelText && document.activeElement !== el('txtLevel'))
        levelTyped = false;
    return screen;
}

// The address follows the plan, typed level text included, without a new entry in the
// browser's history. Replacing it costs the browser about half a millisecond, so it is done
// once the action's own task is over, once for any number of changes in that task.
const addressChannel = new MessageChannel();
let addressDue = false;
addressChannel.port1.onmessage = () => {
    addressDue = false;
    showAddress();
};
function scheduleAddress() {
    if (!addressDue) {
        addressDue = true;
        addressChannel.port2.postMessage(0);
    }
}
function showAddress() {
    const code = planner.code();
    if (code === shownCode)
        return;
    shownCode = code;
    const address = new URL(location.href);
    address.hash = code ? code : '';
    history.replaceState(null, '', code ? address.href : address.href.replace(/#$/, ''));
}

function act(action, argument = 0) {
    if (planner.perform(action, argument))
        clearNotice();
    render();
}

function opened(problem) {
    if (problem)
        notice(problem);
    else
        clearNotice();
    render();
}

function openFragment(fragment, step) {
    // Refused or not, the address ends up holding the plan on screen.
    shownCode = null;
    if (fragment.length > MaxFragment) {
        notice('The address holds no plan: its plan code is far too long.');
        showAddress();
        return;
    }
    let text = fragment;
    try {
        text = decodeURIComponent(fragment);
    } catch {
        // A stray "%" is left as it stands, and the code's own checks refuse it.
    }
    opened(planner.openCode(text, step));
}

async function copyText(text) {
    let copied = false;
    const onCopy = (event) => {
        event.clipboardData.setData('text/plain', text);
        event.preventDefault();
        copied = true;
    };
    document.addEventListener('copy', onCopy, {once: true});
    try {
        document.execCommand('copy');
    } finally {
        document.removeEventListener('copy', onCopy);
    }
    if (copied)
        return true;
    try {
        await navigator.clipboard.writeText(text);
        return true;
    } catch {
        notice('The browser did not let the page use the clipboard.');
        return false;
    }
}

async function pastePlanCode() {
    let text;
    try {
        text = await navigator.clipboard.readText();
    } catch {
        notice('The browser did not let the page read the clipboard: press Ctrl+V on the page ' +
               'to paste a plan code.');
        return;
    }
    opened(planner.openPasted(text.slice(0, MaxFragment), design.pasteTitle));
}

function savePlan() {
    const blob = new Blob([planner.fileContents()], {type: 'application/json'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = planner.fileName();
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

async function openFile(file) {
    // The reader refuses a file too large to be a plan from its first bytes past the limit.
    const head = file.slice(0, design.maxFileBytes + 1);
    const bytes = new Uint8Array(await head.arrayBuffer());
    opened(planner.openFile(bytes, file.name));
}

function toggleBrowser() {
    browserHidden = !browserHidden;
    const h = design.heights;
    const menu = MenuBarHeight;
    window_.layOut(browserHidden ? h.collapsed - menu : h.expanded - menu);
    menuBar.setItem('mnuHideBrowser', {checked: browserHidden});
    placePanels();
}

function runItem(name) {
    switch (name) {
    case 'mnuOpenPlan':
        document.getElementById('filOpenPlan').click();
        break;
    case 'mnuSavePlanAs':
        savePlan();
        break;
    case 'mnuCopyPlanCode': {
        const code = planner.code();
        if (code)
            copyText(code);
        else
            notice(planner.noCode());
        break;
    }
    case 'mnuPastePlanCode':
        pastePlanCode();
        break;
    case 'mnuCopyPlanLink':
        showAddress();
        if (planner.code())
            copyText(location.href);
        else
            notice(planner.noCode());
        break;
    case 'mnuCopyPlanText':
        copyText(planner.summary());
        break;
    case 'mnuMarkMilestone':
        act(module.MarkMilestone);
        break;
    case 'mnuMilestones':
        milestonesPanel.update(JSON.parse(planner.road()));
        milestonesPanel.show();
        break;
    case 'mnuCompareWith':
        compareDialog.show((from, returnTo) => {
            comparePanel.show(from, returnTo);
            comparePanel.update(JSON.parse(planner.comparison()));
        });
        break;
    case 'mnuUndo':
        planner.undo();
        render();
        break;
    case 'mnuRedo':
        planner.redo();
        render();
        break;
    case 'mnuHideBrowser':
        toggleBrowser();
        break;
    case 'mnuSkellamere':
        showInformation('The Skellamere', `${location.origin}${location.pathname}\n${SiteNotice}`);
        break;
    case 'mnuSkellamerePlanwick':
        showInformation('Skellamere Planwick', `Author: ${AuthorName}\nemail: ${AuthorMail}`);
        break;
    }
}

// The controls.
const levelButtons = [['cmdLevelUp', module.LevelUp], ['cmdLevelDown', module.LevelDown],
                      ['cmdFiveUp', module.FiveLevelsUp], ['cmdFiveDown', module.FiveLevelsDown],
                      ['cmdCalculate', module.Calculate], ['cmdClear', module.Clear]];
for (const [name, action] of levelButtons)
    el(name).addEventListener('click', () => act(action));
const lineButtons = [['cmdPlus', module.Raise], ['cmdMinus', module.Lower],
                     ['cmdPlus5', module.RaiseFive], ['cmdMinus5', module.LowerFive]];
for (let slot = 0; slot < 8; ++slot) {
    for (const [name, action] of lineButtons)
        el(`${name}${slot}`).addEventListener('click', () => act(action, slot));
    const frame = el(`fraSkill${slot}`);
    frame.addEventListener('dblclick', (event) => {
        // Only the frame itself, its border and caption, omits or takes back the line, as on
        // the desktop: a double click on an enabled button is two clicks of it, and one on the
        // value or on a disabled button does nothing. The browser hands a disabled button's
        // clicks to the frame, so where the click fell decides.
        const {clientX: x, clientY: y} = event;
        const onPart = Object.values(window_.lines[slot].parts).some((part) => {
            const r = part.getBoundingClientRect();
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        });
        if (!onPart)
            act(module.ToggleLine, slot);
    });
    frame.addEventListener('keydown', (event) => {
        const plain = !event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey;
        if (!plain)
            return;
        const line = window_.shown.lines[slot];
        if (event.key === 'Delete' && event.target.closest('button') && line.active) {
            event.preventDefault();
            // The buttons are disabled now; the focus stays on the line.
            frame.focus();
            act(module.ToggleLine, slot);
        } else if (event.key === 'Insert' && event.target === frame && !line.active) {
            event.preventDefault();
            act(module.ToggleLine, slot);
            // Back on the line's first button, as on the desktop.
            window_.lines[slot].parts.cmdMinus5.focus();
        }
    });
}
el('cmbRealm').addEventListener('change', (event) => act(module.ChooseRealm, event.target.selectedIndex));
el('cmbClass').addEventListener('change', (event) => act(module.ChooseClass, event.target.selectedIndex));
el('txtLevel').addEventListener('input', (event) => {
    levelTyped = event.inputType !== 'historyUndo' || event.target.value !== window_.shown.levelText;
    planner.setLevelText(event.target.value);
    scheduleAddress();
});
el('txtLevel').addEventListener('blur', () => {
    if (el('txtLevel').value === window_.shown.levelText)
        levelTyped = false;
});
for (const [name, go] of [['imgBack', () => guide.back()], ['imgForward', () => guide.forward()]]) {
    el(name).addEventListener('click', go);
    // A click on an arrow leaves the focus where it was, as on the desktop.
    el(name).addEventListener('mousedown', (event) => event.preventDefault());
    el(name).addEventListener('keydown', (event) => {
        if (event.key === ' ' || event.key === 'Enter') {
            event.preventDefault();
            go();
        }
    });
}
document.getElementById('filOpenPlan').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file)
        openFile(file);
});

// The keys: the menus' own, the access keys, Enter for Calculate, and Ctrl+Z in the level box
// for its typing first.
document.addEventListener('keydown', (event) => {
    if (document.querySelector('dialog[open]'))
        return;
    const target = event.target;
    const inLevel = target === el('txtLevel');
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.key.length === 1) {
        const letter = event.key.toLowerCase();
        if (menuBar.accessKey(letter)) {
            event.preventDefault();
            return;
        }
        const control = window_.accessKeys.get(letter);
        if (control && !event.shiftKey) {
            event.preventDefault();
            if (control.tagName === 'INPUT')
                control.focus();
            else if (!control.disabled)
                control.click();
            return;
        }
    }
    for (const entry of design.menus) {
        if (!matchesKeys(entry.keys, event))
            continue;
        if (entry.name === 'mnuUndo' && inLevel && !target.readOnly && levelTyped)
            return;
        if (entry.name === 'mnuPastePlanCode') {
            // The browser hands the clipboard to the paste that follows this key.
            pasteArmed = true;
            setTimeout(() => {
                if (pasteArmed) {
                    pasteArmed = false;
                    pastePlanCode();
                }
            }, 50);
            return;
        }
        event.preventDefault();
        const item = menuBar.items.get(entry.name);
        if (item && !item.element.disabled)
            runItem(entry.name);
        return;
    }
    if (event.key === 'Enter' && !event.ctrlKey && !event.altKey && !event.metaKey) {
        if (target.tagName === 'BUTTON' || target.closest?.('#WebBrowser') ||
            target.closest?.('#menuBar') || target.classList?.contains('arrow'))
            return;
        if (root.contains(target) || target === document.body) {
            event.preventDefault();
            if (!el('cmdCalculate').disabled)
                el('cmdCalculate').click();
        }
    }
});

// A paste anywhere but into the level box opens the code it holds; Ctrl+Shift+V opens one from
// the level box too.
document.addEventListener('paste', (event) => {
    const armed = pasteArmed;
    pasteArmed = false;
    // A box of the page's own takes its paste itself.
    if (document.querySelector('dialog[open]'))
        return;
    if (event.target === el('txtLevel') && !armed)
        return;
    event.preventDefault();
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    opened(planner.openPasted(text.slice(0, MaxFragment), design.pasteTitle));
}, true);

// A dropped plan file opens; a dropped text or link opens the code it holds.
document.addEventListener('dragover', (event) => {
    event.preventDefault();
});
document.addEventListener('drop', (event) => {
    event.preventDefault();
    const data = event.dataTransfer;
    if (data.files && data.files.length) {
        if (data.files.length > 1)
            notice('Drop one plan file at a time.');
        else
            openFile(data.files[0]);
        return;
    }
    const text = data.getData('text/uri-list') || data.getData('text/plain');
    if (text)
        opened(planner.openPasted(text.slice(0, MaxFragment), design.openTitle));
});

// The address the user went to, not the one standing now: the plan's own address, waiting for
// its task, may have been put in since.
window.addEventListener('hashchange', (event) => {
    const fragment = new URL(event.newURL).hash.slice(1);
    if (fragment && fragment !== shownCode)
        openFragment(fragment, design.openTitle);
});

planner.startUp();
render();
if (startFragment)
    openFragment(startFragment, design.openTitle);
showAddress();
root.dataset.ready = 'true';
guide.prepare(design.classPages);
