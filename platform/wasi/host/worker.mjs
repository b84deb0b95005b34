// The worker that runs the program for the page (page.mjs): one run a worker. It takes the
// compiled module, the program's words and the input channel (channel.mjs) in one message, and
// tells the page what the program writes, when it reads, and how it ended.
import {FileType, runModule} from './triangle-host.mjs';
import {ChannelCapacity, awaitAnswer} from './channel.mjs';

// The page is the program's terminal: each standard descriptor is a character device, so the
// program reads a line at a time, as at a console.
function pageTerminal(channel) {
  return {
    read(room) {
      postMessage({read: Math.min(room, ChannelCapacity)});
      return awaitAnswer(channel);
    },
    write(descriptor, bytes) {
      postMessage({write: descriptor, bytes});
    },
    fileType: () => FileType.characterDevice,
  };
}

onmessage = ({data: {module, args, channel}}) => {
  try {
    postMessage({exit: runModule(module, args, pageTerminal(channel))});
  } catch (error) {
    postMessage({failure: String(error?.message ?? error)});
  }
};
