#pragma once

// The script that walks what the game's scripts can reach and writes the reference (Markdown).
// bindingSignature(fn) and constructorSignature(prototype) are natives of the generator that read
// the binding layer's records: null for what the binding layer did not define.
inline constexpr const char kReferenceWalk[] = R"js(
(function () {
    var out = [];
    function line(text) { out.push(text === undefined ? '' : text); }
    var spaces = [['engine', engine], ['vl', vl]];

    function isClass(value) { return typeof value === 'function' && constructorSignature(value.prototype) !== null; }
    var classNames = new Map();
    spaces.forEach(function (space) {
        Object.getOwnPropertyNames(space[1]).forEach(function (name) {
            if (isClass(space[1][name])) classNames.set(space[1][name].prototype, space[0] + '.' + name);
        });
    });

    // One row per function: its arguments and result as recorded, else its declared count.
    function signature(fn) {
        var text = bindingSignature(fn);
        if (text) return '`' + text.split(' or ').join('` or `') + '`';
        return fn.length + ' or more arguments (not recorded)';
    }
    var counts = {classes: 0, functions: 0, constants: 0};
    // `bindingsOnly`: only what the host defines (the global object also holds the language's own).
    function members(object, skip, kind, bindingsOnly) {
        var rows = [], constants = [];
        Object.getOwnPropertyNames(object).sort().forEach(function (name) {
            if (skip.indexOf(name) >= 0) return;
            var d = Object.getOwnPropertyDescriptor(object, name);
            if (bindingsOnly && (typeof d.value !== 'function' || bindingSignature(d.value) === null)) return;
            if (d.get || d.set) {
                rows.push('| `' + name + '` | property' + (d.set ? '' : ', read-only') + ' |');
                ++counts.functions;
            } else if (typeof d.value === 'function' && !isClass(d.value)) {
                rows.push('| `' + name + '`' + kind + ' | ' + signature(d.value) + ' |');
                ++counts.functions;
            } else if (typeof d.value !== 'function') {
                constants.push('| `' + name + '` | `' + JSON.stringify(d.value) + '` |');
                ++counts.constants;
            }
        });
        return {rows: rows, constants: constants};
    }
    function table(head, rows) {
        if (!rows.length) return;
        line(head);
        line('|---|---|');
        rows.forEach(line);
        line();
    }

    function globals() {
        line('## Global functions');
        line();
        table('| function | arguments and result |', members(globalThis, [], '', true).rows);
    }

    function classSection(space, name, ctor) {
        ++counts.classes;
        var proto = ctor.prototype;
        line('### ' + space + '.' + name);
        line();
        var parent = classNames.get(Object.getPrototypeOf(proto));
        var made = constructorSignature(proto);
        var about = [];
        if (parent) about.push('Extends `' + parent + '`.');
        if (made === 'none') about.push('No script constructor: scripts get its objects from other calls.');
        else if (made === 'refused') about.push('`new` ends the script: scripts get its objects from other calls.');
        else about.push('Constructor: `new ' + space + '.' + name + (made || '(' + ctor.length + ' or more arguments)') + '`.');
        line(about.join(' '));
        line();
        var statics = members(ctor, ['length', 'name', 'prototype'], ' (static)', false);
        var methods = members(proto, ['constructor'], '', false);
        table('| function | arguments and result |', statics.rows.concat(methods.rows));
        table('| constant | value |', statics.constants.concat(methods.constants));
    }

    globals();
    spaces.forEach(function (space) {
        line('## ' + space[0]);
        line();
        var found = members(space[1], [], '', false);
        table('| function | arguments and result |', found.rows);
        table('| constant | value |', found.constants);
        Object.getOwnPropertyNames(space[1]).sort().forEach(function (name) {
            if (isClass(space[1][name])) classSection(space[0], name, space[1][name]);
        });
    });
    var summary = counts.classes + ' classes, ' + counts.functions + ' functions and methods, ' + counts.constants +
                  ' constants.';
    return summary + '\n\n' + out.join('\n');
})();
)js";
