#!/usr/bin/env bash
# Builds the benchmarks and runs all of them in one go, each repeated (5 times unless
# ORVEX_BENCH_REPETITIONS says otherwise), off screen, once per Qt version: Qt 5 in
# build/bench, Qt 6 in build/bench-qt6 (ORVEX_BENCH_QT="5" or "6" runs one of them only).
# Each folder gets the medians as tables in summary.md and every figure in results.json.
# Extra arguments go to orvex-bench, e.g. --benchmark_filter=Build/ (see --help).
# A full run (no extra arguments) also writes both summaries into docs/benchmarks.md, between
# the lines "<!-- summary:begin -->" and "<!-- summary:end -->" (ORVEX_BENCH_DOC=0: not).
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_BUILD_PACKAGES[@]}" "${ORVEX_BENCH_PACKAGES[@]}"
summaries=()
for major in ${ORVEX_BENCH_QT:-5 6}; do
    build="$ORVEX_ROOT/build/bench$(orvex_qt_suffix "$major")"
    orvex_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVEX_BUILD_BENCHMARKS=ON \
        -DQORVEX_QT_MAJOR="$major" -DQORVEX_BUILD_TESTS=OFF -DQORVEX_BUILD_EXAMPLES=OFF \
        -DQORVEX_BUILD_TOOLS=OFF

    QT_QPA_PLATFORM=offscreen "$build/bench/orvex-bench" \
        --benchmark_repetitions="${ORVEX_BENCH_REPETITIONS:-5}" \
        --benchmark_report_aggregates_only=true \
        --benchmark_out="$build/results.json" --benchmark_out_format=json \
        --orvex-summary="$build/summary.md" "$@"
    echo "Qt $major summary: $build/summary.md"
    summaries+=("$major:$build/summary.md")
done

doc="$ORVEX_ROOT/docs/benchmarks.md"
if [ $# -eq 0 ] && [ "${ORVEX_BENCH_DOC:-1}" = 1 ] && grep -q '^<!-- summary:begin' "$doc"; then
    generated=$(mktemp)
    {
        echo "Written by \`scripts/run-benchmarks.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC')" \
             "(${ORVEX_BENCH_REPETITIONS:-5} repetitions, medians), from the summaries of that run."
        for entry in "${summaries[@]}"; do
            echo
            echo "### Qt ${entry%%:*}"
            echo
            # One level down: each summary's own tables sit under its Qt version.
            sed 's/^### /#### /' "${entry#*:}"
        done
    } >"$generated"
    # Everything between the two marker lines is replaced; the lines themselves stay.
    awk -v file="$generated" '
        /^<!-- summary:end/ { while ((getline line < file) > 0) print line; print ""; skipping = 0 }
        !skipping { print }
        /^<!-- summary:begin/ { skipping = 1; print "" }
    ' "$doc" >"$doc.new"
    mv "$doc.new" "$doc"
    rm -f "$generated"
    echo "docs/benchmarks.md: the tables between the summary markers are this run's"
fi
