// The program's standard input in the page: the line that the page (page.mjs) hands to the
// worker that runs the program (worker.mjs).
//
// The program reads as from a terminal: its read returns when a line has been typed, and until
// then the module's call into the host has to wait. A page's main thread may never block, and a
// module cannot be paused in the middle of a call, so the program runs in a dedicated worker,
// whose read blocks in Atomics.wait on shared memory until the page has written the bytes there.
// A worker that waits takes no messages: the bytes cannot come as one, hence the shared memory.
// This runs the module as it is, in current Chromium and Firefox alike. The alternatives do not:
// binaryen's asyncify rewrites the module so that it can unwind and resume around a read, which
// makes it larger and slower, and JavaScript promise integration, which suspends the module on a
// promise, is in Chromium alone. Shared memory needs a cross-origin isolated page: serve.mjs
// sends the two headers that make it one.
//
// The worker asks for input with a message that says how many bytes it has room for, then waits;
// the page answers through the channel: the bytes in `data`, their count, and the state Answered,
// which wakes the worker. The worker sets the state back to Idle before it asks again.
const State = 0;
const Count = 1;
const Idle = 0;
const Answered = 1;

// The most bytes that one read gives.
export const ChannelCapacity = 4096;

export function createChannel() {
  return {
    control: new Int32Array(new SharedArrayBuffer(2 * Int32Array.BYTES_PER_ELEMENT)),
    data: new Uint8Array(new SharedArrayBuffer(ChannelCapacity)),
  };
}

// The page's side: answers the worker's request with `bytes`, at most the room it asked for;
// none is the end of input.
export function answer(channel, bytes) {
  channel.data.set(bytes);
  Atomics.store(channel.control, Count, bytes.length);
  Atomics.store(channel.control, State, Answered);
  Atomics.notify(channel.control, State);
}

// The worker's side: waits for the answer to the request that it has sent; gives its bytes.
export function awaitAnswer(channel) {
  Atomics.wait(channel.control, State, Idle);
  const bytes = channel.data.slice(0, Atomics.load(channel.control, Count));
  Atomics.store(channel.control, State, Idle);
  return bytes;
}
