package com.quillor.zx.toolkit;

/** Declares nothing: every accessor must find Bean's inherited methods. */
public class InheritingBean extends Bean {}
