// Sorts each report table of class "sortable" by a column when its heading is clicked; a
// second click on the same heading turns the order round. Numbers sort as numbers, other text
// without regard to letter case; empty cells and "--" stay below the others either way. Only
// the report's rows (classes "tablerow" and "alternaterow") are sorted: the totals row closes
// the table and stays last.
var USlocale = true; // true: numbers are written 1,234.5; false: 1.234,5
var numericSortDir = 'down'; // the first sort of a number column: 'down' descending, 'up' ascending

(function () {
    'use strict';

    function cellText(cell) {
        return (cell ? cell.textContent : '').replace(/\s+/g, ' ').trim();
    }

    function isBlank(text) {
        return text === '' || text === '--';
    }

    // The number a cell shows, or NaN; digit grouping and a trailing "%" are allowed.
    function cellNumber(text) {
        var t = text.replace(/[\s%]/g, '').replace(/\u2212/g, '-');
        t = USlocale ? t.replace(/,/g, '') : t.replace(/\./g, '').replace(',', '.');
        return /^[-+]?(\d+(\.\d*)?|\.\d+)$/.test(t) ? parseFloat(t) : NaN;
    }

    function headingRow(table) {
        return table.querySelector('tr.tableheadings') || table.rows[0];
    }

    function isBodyRow(row) {
        return /\b(tablerow|alternaterow)\b/.test(row.className);
    }

    function bodyRows(table, heading) {
        return Array.prototype.filter.call(table.rows, function (row) {
            return row !== heading && isBodyRow(row);
        });
    }

    // The rows after the report's rows (the totals row), which keep their places at the end.
    function closingRows(table, heading) {
        return Array.prototype.filter.call(table.rows, function (row) {
            return row !== heading && !isBodyRow(row);
        });
    }

    function sortTable(table, column) {
        var heading = headingRow(table);
        var keys = bodyRows(table, heading).map(function (row, index) {
            var text = cellText(row.cells[column]);
            return { row: row, index: index, text: text.toLowerCase(), blank: isBlank(text),
                     number: cellNumber(text) };
        });
        var filled = keys.filter(function (k) { return !k.blank; });
        var numeric = filled.length > 0 && filled.every(function (k) { return !isNaN(k.number); });
        var dir = table.sortColumn === column ? -table.sortDirection
                : (numeric && numericSortDir === 'down' ? -1 : 1);

        keys.sort(function (a, b) {
            if (a.blank !== b.blank)
                return a.blank ? 1 : -1;
            var c = 0;
            if (!a.blank)
                c = numeric ? a.number - b.number : a.text.localeCompare(b.text);
            return c !== 0 ? c * dir : a.index - b.index;
        });

        var closing = closingRows(table, heading);
        keys.forEach(function (k, i) {
            k.row.parentNode.appendChild(k.row);
            k.row.className = k.row.className.replace(/\b(tablerow|alternaterow)\b/,
                                                      i % 2 === 0 ? 'tablerow' : 'alternaterow');
            Array.prototype.forEach.call(k.row.cells, function (cell, c) {
                cell.classList.toggle('sortcolumn', c === column);
            });
        });
        closing.forEach(function (row) {
            row.parentNode.appendChild(row);
        });
        Array.prototype.forEach.call(heading.cells, function (cell, c) {
            cell.setAttribute('aria-sort', c !== column ? 'none'
                              : (dir < 0 ? 'descending' : 'ascending'));
        });
        table.sortColumn = column;
        table.sortDirection = dir;
    }

    // Each heading becomes a control that sorts by its column; nothing on the page navigates.
    function prepare(table) {
        var heading = headingRow(table);
        if (!heading)
            return;
        Array.prototype.forEach.call(heading.cells, function (cell, column) {
            var label = document.createElement('a');
            label.className = 'tableheadings';
            while (cell.firstChild)
                label.appendChild(cell.firstChild);
            label.tabIndex = 0;
            label.setAttribute('role', 'button');
            cell.appendChild(label);
            cell.style.cursor = 'pointer';
            cell.addEventListener('click', function () { sortTable(table, column); });
            label.addEventListener('keydown', function (e) {
                if (e.key === 'Enter' || e.key === ' ') {
                    e.preventDefault();
                    sortTable(table, column);
                }
            });
        });
    }

    function init() {
        Array.prototype.forEach.call(document.querySelectorAll('table.sortable'), prepare);
    }

    if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', init);
    else
        init();
})();
