// The zip writer the page runs, fflate's zipSync alone, bundled into
// fflate.js at build time (by esbuild): the whole library's own build is
// three times its size.
export {zipSync} from 'fflate';
