/* Converts a comma-separated table with a header line into little-endian
 * int32 cells, row by row, through DuckDB's read_csv: every column typed
 * INTEGER, a 4 MiB buffer, the result fetched chunk by chunk. The cells are
 * written in the machine's byte order (little-endian on x86-64). DuckDB holds
 * the whole result (duckdb_query): a streaming result took twice as long on
 * all cores here.
 *
 * Usage: duckdb-convert TABLE OUTPUT THREADS
 *
 * Prints the seconds from the start of the query to the end of the writing:
 * loading the library and opening the database are left out, as the
 * interpreter's start-up is for the other peers.
 *
 * The platform package of DuckDB's node bindings ships libduckdb.so without
 * its header, so the few functions of DuckDB's C API used here are declared
 * below, as the C API documents them. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef uint64_t idx_t;
typedef enum { DuckDBSuccess = 0, DuckDBError = 1 } duckdb_state;
typedef struct _duckdb_database { void *internal_ptr; } *duckdb_database;
typedef struct _duckdb_connection { void *internal_ptr; } *duckdb_connection;
typedef struct _duckdb_data_chunk { void *internal_ptr; } *duckdb_data_chunk;
typedef struct _duckdb_vector { void *internal_ptr; } *duckdb_vector;
typedef struct {
    idx_t deprecated_column_count;
    idx_t deprecated_row_count;
    idx_t deprecated_rows_changed;
    void *deprecated_columns;
    char *deprecated_error_message;
    void *internal_data;
} duckdb_result;

duckdb_state duckdb_open(const char *path, duckdb_database *out_database);
void duckdb_close(duckdb_database *database);
duckdb_state duckdb_connect(duckdb_database database, duckdb_connection *out_connection);
void duckdb_disconnect(duckdb_connection *connection);
duckdb_state duckdb_query(duckdb_connection connection, const char *query, duckdb_result *out_result);
const char *duckdb_result_error(duckdb_result *result);
void duckdb_destroy_result(duckdb_result *result);
duckdb_data_chunk duckdb_fetch_chunk(duckdb_result result);
void duckdb_destroy_data_chunk(duckdb_data_chunk *chunk);
idx_t duckdb_data_chunk_get_size(duckdb_data_chunk chunk);
duckdb_vector duckdb_data_chunk_get_vector(duckdb_data_chunk chunk, idx_t column);
void *duckdb_vector_get_data(duckdb_vector vector);
uint64_t *duckdb_vector_get_validity(duckdb_vector vector);

static void fail(const char *what, const char *detail) {
    fprintf(stderr, "duckdb-convert: %s%s%s\n", what, detail ? ": " : "", detail ? detail : "");
    exit(1);
}

/* The header's field count: its commas, plus one unless it ends in a comma. */
static idx_t header_fields(const char *path) {
    FILE *table = fopen(path, "rb");
    if (!table)
        fail("cannot open the table", path);
    idx_t commas = 0;
    int c, last = 0;
    while ((c = getc(table)) != EOF && c != '\n' && c != '\r') {
        commas += c == ',';
        if (c > ' ')
            last = c;
    }
    fclose(table);
    return last == 0 ? 0 : commas + (last != ',');
}

static double now(void) {
    struct timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return time.tv_sec + time.tv_nsec * 1e-9;
}

static void query(duckdb_connection connection, const char *text, duckdb_result *result) {
    if (duckdb_query(connection, text, result) != DuckDBSuccess)
        fail("query failed", duckdb_result_error(result));
}

/* SELECT * FROM read_csv(...) with every column INTEGER; the path quoted. */
static char *read_csv_query(const char *path, idx_t fields) {
    size_t size = 256 + strlen(path) * 2 + fields * 32;
    char *sql = malloc(size);
    int used = snprintf(sql, size, "SELECT * FROM read_csv('");
    for (const char *p = path; *p; ++p) {
        if (*p == '\'')
            sql[used++] = '\'';
        sql[used++] = *p;
    }
    used += snprintf(sql + used, size - used,
                     "', header=true, delim=',', auto_detect=false, buffer_size=4194304, columns={");
    for (idx_t column = 0; column < fields; ++column)
        used += snprintf(sql + used, size - used, "%s'c%llu': 'INTEGER'", column ? ", " : "",
                         (unsigned long long)column);
    snprintf(sql + used, size - used, "})");
    return sql;
}

int main(int argc, char **argv) {
    if (argc != 4)
        fail("usage: duckdb-convert TABLE OUTPUT THREADS", NULL);
    duckdb_database database;
    duckdb_connection connection;
    duckdb_result result;
    if (duckdb_open(NULL, &database) != DuckDBSuccess || duckdb_connect(database, &connection) != DuckDBSuccess)
        fail("cannot open an in-memory database", NULL);
    char threads[64];
    snprintf(threads, sizeof threads, "SET threads=%d", atoi(argv[3]));
    query(connection, threads, &result);
    duckdb_destroy_result(&result);

    double start = now();
    idx_t fields = header_fields(argv[1]);
    if (fields == 0)
        fail("the table has no fields", NULL);
    char *sql = read_csv_query(argv[1], fields);
    query(connection, sql, &result);
    FILE *output = fopen(argv[2], "wb");
    if (!output)
        fail("cannot create the output", argv[2]);
    int32_t *cells = NULL;
    idx_t capacity = 0;
    duckdb_data_chunk chunk;
    while ((chunk = duckdb_fetch_chunk(result)) != NULL) {
        idx_t rows = duckdb_data_chunk_get_size(chunk);
        if (rows * fields > capacity) {
            capacity = rows * fields;
            cells = realloc(cells, capacity * sizeof *cells);
        }
        for (idx_t column = 0; column < fields; ++column) {
            duckdb_vector vector = duckdb_data_chunk_get_vector(chunk, column);
            const int32_t *values = duckdb_vector_get_data(vector);
            const uint64_t *validity = duckdb_vector_get_validity(vector);
            for (idx_t row = 0; row < rows; ++row) {
                if (validity && !(validity[row / 64] >> (row % 64) & 1))
                    fail("the table has an empty value", NULL);
                cells[row * fields + column] = values[row];
            }
        }
        if (fwrite(cells, sizeof *cells, rows * fields, output) != rows * fields)
            fail("cannot write the output", argv[2]);
        duckdb_destroy_data_chunk(&chunk);
    }
    if (fclose(output) != 0)
        fail("cannot write the output", argv[2]);
    printf("%.6f\n", now() - start);

    duckdb_destroy_result(&result);
    duckdb_disconnect(&connection);
    duckdb_close(&database);
    free(cells);
    free(sql);
    return 0;
}
