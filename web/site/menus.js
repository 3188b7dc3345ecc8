// The menu bar, from the design table's menus: captions with their access keys, the page's own
// keys shown beside each item, and the keyboard a desktop menu answers (Alt and the access key,
// the arrows, Enter, Escape).

import {captionInto} from './planner.js';

// "Ctrl+Shift+C" against a key event.
export function matchesKeys(keys, event) {
    if (!keys)
        return false;
    return keys.split('; ').some((combo) => {
        const parts = combo.split('+');
        const key = parts.pop();
        const want = new Set(parts);
        if (event.ctrlKey !== want.has('Ctrl') || event.shiftKey !== want.has('Shift') ||
            event.altKey !== want.has('Alt') || event.metaKey)
            return false;
        return event.key.length === 1 ? event.key.toUpperCase() === key.toUpperCase()
                                      : event.key === key;
    });
}

// The bar's height, its lower border included: the panes below are sized from it, and reading
// it back from the page would lay the whole page out while it is still being built.
export const MenuBarHeight = 22;

export class MenuBar {
    constructor(design, onItem) {
        this.onItem = onItem;
        this.bar = document.createElement('div');
        this.bar.id = 'menuBar';
        this.bar.style.height = `${MenuBarHeight}px`;
        this.bar.setAttribute('role', 'menubar');
        this.menus = [];
        this.items = new Map();
        let current = null;
        for (const entry of design.menus) {
            if (!entry.menu) {
                current = this.addMenu(entry);
                continue;
            }
            if (entry.separatorBefore && current.list.childElementCount) {
                const line = document.createElement('div');
                line.className = 'menuSeparator';
                line.setAttribute('role', 'separator');
                current.list.append(line);
            }
            const item = document.createElement('button');
            item.type = 'button';
            item.id = entry.name;
            item.className = 'menuItem';
            item.setAttribute('role', entry.name === 'mnuHideBrowser' ? 'menuitemcheckbox' : 'menuitem');
            // A check item says that it is unchecked too.
            if (entry.name === 'mnuHideBrowser')
                item.setAttribute('aria-checked', 'false');
            item.tabIndex = -1;
            const caption = document.createElement('span');
            const key = captionInto(caption, entry.caption);
            const keys = document.createElement('span');
            keys.className = 'keys';
            keys.textContent = entry.keys.split('; ')[0];
            item.append(caption, keys);
            if (entry.keys)
                item.setAttribute('aria-keyshortcuts', entry.keys.split('; ').join(' '));
            item.addEventListener('click', () => {
                this.close();
                this.onItem(entry.name);
            });
            current.list.append(item);
            current.keys.set(key, item);
            this.items.set(entry.name, {element: item, caption, entry});
        }
        this.bar.addEventListener('keydown', (event) => this.key(event));
        document.addEventListener('pointerdown', (event) => {
            if (!this.bar.contains(event.target))
                this.close(false);
        });
    }

    addMenu(entry) {
        const title = document.createElement('button');
        title.type = 'button';
        title.id = entry.name;
        title.className = 'menuTitle';
        title.setAttribute('aria-haspopup', 'menu');
        title.setAttribute('aria-expanded', 'false');
        title.tabIndex = -1;
        const key = captionInto(title, entry.caption);
        const list = document.createElement('div');
        list.className = 'menu';
        list.id = `${entry.name}Items`;
        list.setAttribute('role', 'menu');
        list.setAttribute('aria-labelledby', entry.name);
        list.hidden = true;
        const wrap = document.createElement('div');
        wrap.style.position = 'relative';
        wrap.append(title, list);
        this.bar.append(wrap);
        const menu = {title, list, key, keys: new Map()};
        title.addEventListener('click', () => {
            if (list.hidden)
                this.open(menu, false);
            else
                this.close();
        });
        title.addEventListener('pointerenter', () => {
            if (this.openMenu && this.openMenu !== menu)
                this.open(menu, false);
        });
        this.menus.push(menu);
        return menu;
    }

    // The caption of an item that says what it would do ("Undo Raise Parry"), and whether it can.
    setItem(name, {caption, enabled, checked}) {
        const item = this.items.get(name);
        if (!item)
            return;
        if (caption !== undefined && item.shownCaption !== caption) {
            captionInto(item.caption, caption);
            item.shownCaption = caption;
        }
        if (enabled !== undefined)
            item.element.disabled = !enabled;
        if (checked !== undefined)
            item.element.setAttribute('aria-checked', String(checked));
    }

    accessKey(letter) {
        const menu = this.menus.find((m) => m.key === letter);
        if (menu)
            this.open(menu, true);
        return Boolean(menu);
    }

    open(menu, focusFirst) {
        // Going from menu to menu, the focus still goes back where it was before the first.
        const returnFocus = this.returnFocus || document.activeElement;
        if (this.openMenu && this.openMenu !== menu)
            this.close(false);
        this.returnFocus = returnFocus;
        menu.list.hidden = false;
        menu.title.setAttribute('aria-expanded', 'true');
        this.openMenu = menu;
        const first = this.enabledItems(menu)[0];
        if (focusFirst && first)
            first.focus();
        else
            menu.title.focus();
    }

    close(restore = true) {
        if (!this.openMenu)
            return;
        this.openMenu.list.hidden = true;
        this.openMenu.title.setAttribute('aria-expanded', 'false');
        this.openMenu = null;
        const back = this.returnFocus;
        this.returnFocus = null;
        if (restore && back && document.contains(back) && back !== document.body)
            back.focus();
        else if (restore)
            document.activeElement?.blur?.();
    }

    enabledItems(menu) {
        return [...menu.list.querySelectorAll('.menuItem')].filter((i) => !i.disabled);
    }

    key(event) {
        const menu = this.openMenu;
        if (!menu)
            return;
        const items = this.enabledItems(menu);
        const at = items.indexOf(document.activeElement);
        const move = (step) => {
            if (items.length)
                items[(at + step + items.length) % items.length].focus();
        };
        const side = (step) => {
            const i = this.menus.indexOf(menu);
            this.open(this.menus[(i + step + this.menus.length) % this.menus.length], true);
        };
        let handled = true;
        if (event.key === 'ArrowDown')
            move(at < 0 ? 0 : 1);
        else if (event.key === 'ArrowUp')
            move(at < 0 ? 0 : -1);
        else if (event.key === 'ArrowRight')
            side(1);
        else if (event.key === 'ArrowLeft')
            side(-1);
        else if (event.key === 'Escape' || event.key === 'Tab')
            this.close();
        else if (event.key === 'Home' && items.length)
            items[0].focus();
        else if (event.key === 'End' && items.length)
            items[items.length - 1].focus();
        else if (event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
            const item = menu.keys.get(event.key.toLowerCase());
            if (item && !item.disabled)
                item.click();
            else if (!(event.altKey && this.accessKey(event.key.toLowerCase())))
                handled = false;
        } else
            handled = false;
        if (handled) {
            event.preventDefault();
            event.stopPropagation();
        }
    }
}
