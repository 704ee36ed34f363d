// Converts a comma-separated table with a header line into little-endian
// int32 cells, row by row, through polars' readCSV with every column typed
// Int32. Prints the seconds from the start of the read to the end of the
// writing, without node's start-up and the loading of polars.
//
// Usage: node polars-convert.js TABLE OUTPUT
// Threads: all cores, or POLARS_MAX_THREADS in the environment.
"use strict";
const fs = require("fs");
const pl = require("nodejs-polars");

// The header's names, from its first line.
function headerNames(table) {
  const head = Buffer.alloc(1 << 20);
  const descriptor = fs.openSync(table, "r");
  const length = fs.readSync(descriptor, head, 0, head.length, 0);
  fs.closeSync(descriptor);
  return head.toString("latin1", 0, length).split(/\r\n|\n|\r/)[0].split(",");
}

const [table, output] = process.argv.slice(2);
// readCSV takes a string for a path only where it ends in .csv (or .tsv, .gz,
// .zst); any other string it reads as the table's text.
const link = `${output}.csv`;
fs.rmSync(link, { force: true });
fs.symlinkSync(fs.realpathSync(table), link);

try {
  const start = process.hrtime.bigint();
  const dtypes = Object.fromEntries(headerNames(table).map((name) => [name, pl.Int32]));
  const frame = pl.readCSV(link, { hasHeader: true, sep: ",", dtypes });
  const columns = frame.getColumns().map((column) => column.toTypedArray());
  const rows = frame.height;
  const cells = new Int32Array(rows * columns.length);
  columns.forEach((values, column) => {
    for (let row = 0; row < rows; ++row) cells[row * columns.length + column] = values[row];
  });
  fs.writeFileSync(output, new Uint8Array(cells.buffer, cells.byteOffset, cells.byteLength));
  console.log(Number(process.hrtime.bigint() - start) / 1e9);
} finally {
  fs.rmSync(link);
}
