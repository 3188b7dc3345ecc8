// The page's own boxes and its line of news: no alert, no prompt, and every text as text.

const MaxNotice = 2000;

export function showInformation(title, text) {
    const dialog = document.getElementById('dlgInformation');
    document.getElementById('dlgInformationTitle').textContent = title;
    document.getElementById('dlgInformationText').textContent = text;
    const returnTo = document.activeElement;
    dialog.addEventListener('close', () => returnTo?.focus?.(), {once: true});
    dialog.showModal();
}

// A refusal or a word about what just happened, on the line below the window; the next action
// that succeeds clears it.
export function notice(text) {
    const line = document.getElementById('lblNotice');
    const shown = text.length > MaxNotice ? `${text.slice(0, MaxNotice)}\u2026` : text;
    line.textContent = shown.replace(/[\r\n]+/g, ' ');
    line.title = line.textContent;
}

export function clearNotice() {
    const line = document.getElementById('lblNotice');
    if (line.textContent) {
        line.textContent = '';
        line.title = '';
    }
}
