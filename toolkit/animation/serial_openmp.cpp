// SPDX-License-Identifier: GPL-3.0-or-later
// The OpenMP runtime as libimagequant's static archive calls it, answered on the calling thread.
//
// Debian builds libimagequant with OpenMP. Through libgomp every parallel region costs a team
// and a futex wake even where it runs on one thread, and the quantiser's median cut opens a few
// regions for every palette entry it makes: some 1,100 a frame of the chart, which made a
// frame's palette take 2.4 ms where the work itself takes 0.3 ms. The export runs on one
// thread, and libimagequant gives the same palette on one (its loops share their work out by
// omp_get_thread_num and omp_get_num_threads), so the program links the static archive against
// these.
//
// They are hidden: libgomp is in the process all the same (Qt's BLAKE2 library uses it), and a
// parallel hash must keep its threads. Hidden, these answer only the calls linked into the
// program itself, which are libimagequant's.
extern "C" {

[[gnu::visibility("hidden")]] void GOMP_parallel(void (*Body)(void*), void* Data, unsigned Threads,
                                                 unsigned Flags);
[[gnu::visibility("hidden")]] void GOMP_atomic_start();
[[gnu::visibility("hidden")]] void GOMP_atomic_end();
[[gnu::visibility("hidden")]] int omp_get_max_threads();
[[gnu::visibility("hidden")]] int omp_get_num_threads();
[[gnu::visibility("hidden")]] int omp_get_thread_num();

// A parallel region runs its body once, on this thread, as a team of one.
void GOMP_parallel(void (*Body)(void*), void* Data, unsigned, unsigned)
{
    Body(Data);
}

// The lock around a reduction's combining step: one thread needs none.
void GOMP_atomic_start() {}
void GOMP_atomic_end() {}

int omp_get_max_threads()
{
    return 1;
}

int omp_get_num_threads()
{
    return 1;
}

int omp_get_thread_num()
{
    return 0;
}

} // extern "C"
